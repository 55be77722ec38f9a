#pragma once
// Dragging a row of the picker editor to a new place: press, move and release on the
// drag's state and the settings, without a window. The window keeps the pointer captured
// in between and repaints after every step.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/settings.h"

namespace kestrove {

struct RowDrag {
    int32_t draggedRow = -1; // -1: no drag
    int32_t dropRow = -1;    // the slot under the pointer; keeps its value after the drop
    float dragY = 0;         // pointer y, client pixels
    float grabOffset = 0;    // pointer y within the row when it was grabbed
};

// Where the rows of the last paint lie: the list's top and the height of one row.
struct RowGeometry {
    float top = 0;
    float rowHeight = 0;
};

// Starts dragging the row. A row the current list no longer has is ignored (false).
bool pressRow(RowDrag& drag, int32_t row, float y, RowGeometry rows, size_t rowCount);

// Follows the pointer: the drop row is the slot under it, held within the list.
void moveRow(RowDrag& drag, float y, RowGeometry rows, size_t rowCount);

// Ends the drag. When the drop row differs from the grabbed one, gives the kind's whole
// list with the grabbed tile moved there, for the window to store.
std::optional<std::vector<Tile>> releaseRow(RowDrag& drag, const Settings& settings, Format source);

// Ends the drag without moving anything (the window lost the pointer).
void cancelRow(RowDrag& drag);

// The slot row j is painted in while the drag is under way: the rows between the grabbed
// one and the drop row close up, so the drop row's slot stays free.
int32_t rowSlot(const RowDrag& drag, int32_t row);

} // namespace kestrove
