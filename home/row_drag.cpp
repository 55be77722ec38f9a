/*
 * Tracks dragging one list row to a new place, using only the pointer's y and the row geometry of
 * the last paint. A press records the grabbed row and the pointer's offset within it. Each move
 * maps the pointer to a drop row clamped to the list. Release returns the reordered list, and
 * rowSlot tells the painter which slot each row occupies meanwhile. A draggedRow of -1 means no
 * drag is under way.
 */
#include "home/row_drag.h"

#include <algorithm>
#include <cmath>


namespace kestrove {

bool pressRow(RowDrag& drag, int32_t row, float y, RowGeometry rows, size_t rowCount)
{
    if (row < 0 || static_cast<size_t>(row) >= rowCount) return false;
    drag.draggedRow = row;
    drag.dropRow = row;
    drag.dragY = y;
    drag.grabOffset = y - (rows.top + static_cast<float>(row) * rows.rowHeight);
    return true;
}

void moveRow(RowDrag& drag, float y, RowGeometry rows, size_t rowCount)
{
    if (drag.draggedRow < 0) return;
    drag.dragY = y;
    const float last = rowCount > 0 ? static_cast<float>(rowCount - 1) : 0.0f;
    // Held in float before the conversion, so a pointer far outside the window can't
    // overflow the integer.
    float slot = rows.rowHeight > 0 ? std::trunc((y - rows.top) / rows.rowHeight) : 0.0f;
    if (!(slot >= 0)) slot = 0; // also catches NaN
    drag.dropRow = static_cast<int32_t>(std::min(slot, last));
}

std::optional<std::vector<Tile>> releaseRow(RowDrag& drag, const Settings& settings, Format source)
{
    const int32_t from = drag.draggedRow;
    const int32_t to = drag.dropRow;
    drag.draggedRow = -1;
    if (from < 0) return std::nullopt;

    std::vector<Tile> tiles = settings.tilesFor(source);
    const auto n = static_cast<int32_t>(tiles.size());
    if (from >= n || to < 0 || to >= n || to == from) return std::nullopt;
    Tile moved = tiles[from];
    tiles.erase(tiles.begin() + from);
    tiles.insert(tiles.begin() + to, moved);
    return tiles;
}

void cancelRow(RowDrag& drag)
{
    drag.draggedRow = -1;
}

int32_t rowSlot(const RowDrag& drag, int32_t row)
{
    const int32_t d = drag.draggedRow;
    const int32_t p = drag.dropRow;
    if (d < 0) return row;
    // With d = 1 and p = 3, rows 2 and 3 move up to slots 1 and 2, leaving slot 3 free for the
    // grabbed row.
    if (d < row && row <= p) return row - 1;
    if (p <= row && row < d) return row + 1;
    return row;
}

} // namespace kestrove
