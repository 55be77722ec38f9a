#pragma once
// The picker editor's edits of one kind's tile list, on the settings alone (no window).
// The window stores what comes back with storeEditedTiles, which also repaints and
// restarts the save timer.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/settings.h"

namespace kestrove {

enum class TileEdit : int32_t { toggleShown, moveUp, moveDown, showAll };

// The kind's complete list after one press. Nothing when the press names a row that the
// current list no longer has (the list changed after the paint that placed the row): such
// a press is ignored. An arrow at the end of the list or "Show all" on a fully shown list
// gives the list unchanged: the user acted, so it is stored and saved like any edit.
std::optional<std::vector<Tile>> editedTiles(const Settings& settings, Format source, TileEdit edit, int32_t row);

// Stores the kind's complete list, replacing whatever was stored for it.
void storeTileList(Settings& settings, Format source, std::vector<Tile> tiles);

// "Reset order": the kind goes back to its default list (nothing stored is fine).
void resetTileOrder(Settings& settings, Format source);

} // namespace kestrove
