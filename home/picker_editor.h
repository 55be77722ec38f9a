#pragma once
// The picker editor's side of the Home window: the kind being edited and the store that
// every edit ends with.
#include <vector>

#include "core/settings.h"

namespace kestrove {

// The source kind of the selected chip.
Format selectedSourceFormat();

// Stores the selected kind's complete list in the settings, repaints and restarts the
// save timer (the file follows 400 ms after the last edit).
void storeEditedTiles(std::vector<Tile> tiles);

} // namespace kestrove
