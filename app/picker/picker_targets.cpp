/*
 * Collects the target of each tile marked shown for the source format, keeping the settings' tile
 * order.
 */
#include "app/picker/picker_targets.h"

namespace kestrove {

std::vector<Target> shownTargetsIn(const Settings& settings, Format source)
{
    std::vector<Target> targets;
    for (const Tile& tile : settings.tilesFor(source)) {
        if (tile.shown) targets.push_back(tile.target);
    }
    return targets;
}

} // namespace kestrove
