#pragma once
// The picker editor's edits of one kind's tile list, on the settings alone (no window):
// the window repaints and restarts its save timer whenever an edit reports true.
#include <cstdint>
#include <vector>

#include "core/settings.h"

namespace kestrove {

enum class TileEdit : int32_t { toggleShown, moveUp, moveDown, showAll, resetOrder };

// Stores the kind's complete list, replacing whatever was stored for it.
void storeTileList(Settings& settings, Format source, std::vector<Tile> tiles);

// Applies one press on the editor to the kind's list. A press on a row that the current
// list no longer has (the list changed after the paint that placed the row) is ignored and
// gives false. Otherwise true, also when the list came out unchanged (an arrow at the end
// of the list, "Show all" on a fully shown list, "Reset order" without a stored list): the
// user acted, so the save follows as after any edit.
bool applyTileEdit(Settings& settings, Format source, TileEdit edit, int32_t row);

} // namespace kestrove
