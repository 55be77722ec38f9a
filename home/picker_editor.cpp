#include "home/picker_editor.h"

#include <utility>

#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/row_drag.h"
#include "home/source_chips.h"
#include "home/tile_edits.h"

namespace kestrove {
namespace {

RowDrag dragOf(const HomeWindowState& home)
{
    return {home.draggedRow, home.dropRow, home.dragY, home.grabOffset};
}

void keepDrag(HomeWindowState& home, const RowDrag& drag)
{
    home.draggedRow = drag.draggedRow;
    home.dropRow = drag.dropRow;
    home.dragY = drag.dragY;
    home.grabOffset = drag.grabOffset;
}

// The rows as the last paint placed them.
RowGeometry paintedRows(const HomeWindowState& home)
{
    return {home.tileListRect.Y, home.rowHeight};
}

} // namespace

Format selectedSourceFormat()
{
    return sourceChipFormat(homeState().selectedChip);
}

void storeEditedTiles(std::vector<Tile> tiles)
{
    storeTileList(settings(), selectedSourceFormat(), std::move(tiles));
    repaintHome();
    startSaveTimer();
}

void beginRowDrag(int32_t row, float y)
{
    HomeWindowState& home = homeState();
    RowDrag drag = dragOf(home);
    // A row that the list no longer has (it changed after the last paint) is not dragged.
    if (!pressRow(drag, row, y, paintedRows(home), settings().tilesFor(selectedSourceFormat()).size())) return;
    keepDrag(home, drag);
    if (home.window) SetCapture(home.window);
    repaintHome();
}

void moveRowDrag(float y)
{
    HomeWindowState& home = homeState();
    RowDrag drag = dragOf(home);
    moveRow(drag, y, paintedRows(home), settings().tilesFor(selectedSourceFormat()).size());
    keepDrag(home, drag);
    repaintHome();
}

void endRowDrag()
{
    HomeWindowState& home = homeState();
    if (home.draggedRow < 0) return;
    RowDrag drag = dragOf(home);
    std::optional<std::vector<Tile>> moved = releaseRow(drag, settings(), selectedSourceFormat());
    // The drag is over before the capture goes, so the capture change that ReleaseCapture
    // sends finds no drag to cancel.
    keepDrag(home, drag);
    ReleaseCapture();
    if (moved) storeEditedTiles(std::move(*moved));
    repaintHome();
}

void cancelRowDrag()
{
    HomeWindowState& home = homeState();
    if (home.draggedRow < 0) return;
    RowDrag drag = dragOf(home);
    cancelRow(drag);
    keepDrag(home, drag);
    repaintHome();
}

} // namespace kestrove
