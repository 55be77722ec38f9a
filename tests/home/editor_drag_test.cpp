// Dragging rows of the picker editor: press, move and release on the drag's state with the
// rows of a paint, checked against the list the picker then offers and what gets stored.
#include "home/row_drag.h"

#include <gtest/gtest.h>

#include "core/settings_test_text.h"
#include "home/tile_edits.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// The PNG list at 100 %: rows 31 pixels apart from y = 376.
const RowGeometry rows{376, 31};
const size_t pngRows = 10;

float rowMiddle(int32_t row)
{
    return rows.top + rows.rowHeight * static_cast<float>(row) + 15;
}

struct DragCase {
    const char* name;
    int32_t pressed;
    std::vector<float> moves; // pointer y of each move
    int32_t dropRow;          // after the last move
    bool stored;
    std::wstring tiles;
};

} // namespace

TEST(RowDrag, PressMoveRelease)
{
    const DragCase cases[] = {
        {"press and release without a move", 2, {}, 2, false,
         L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
        {"back onto its own slot", 2, {rowMiddle(5), rowMiddle(0), rowMiddle(2) + 10}, 2, false,
         L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
        {"down over three others", 0, {rowMiddle(1), rowMiddle(2), rowMiddle(3)}, 3, true,
         L"WebP, AVIF, PDF, JPG, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
        {"up by one", 4, {rowMiddle(3)}, 3, true,
         L"JPG, WebP, AVIF, TIFF, PDF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
        {"above the list drops it first", 6, {rowMiddle(2), 100}, 0, true,
         L"GIF, JPG, WebP, AVIF, PDF, TIFF, BMP, ICO, PNG 50 %, PNG 25 %"},
        {"just above the top edge still counts as the first slot", 6, {375.5f}, 0, true,
         L"GIF, JPG, WebP, AVIF, PDF, TIFF, BMP, ICO, PNG 50 %, PNG 25 %"},
        {"below the list drops it last", 1, {2000}, 9, true,
         L"JPG, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %, WebP"},
        {"far outside the window", 1, {-3.0e9f, 3.0e9f}, 9, true,
         L"JPG, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %, WebP"},
        {"the last row to the top", 9, {0}, 0, true,
         L"PNG 25 %, JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %"},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings;
        RowDrag drag;
        ASSERT_TRUE(pressRow(drag, c.pressed, rowMiddle(c.pressed) - 5, rows, pngRows));
        EXPECT_EQ(drag.draggedRow, c.pressed);
        EXPECT_EQ(drag.dropRow, c.pressed);
        EXPECT_FLOAT_EQ(drag.grabOffset, 10);
        for (float y : c.moves) moveRow(drag, y, rows, pngRows);
        EXPECT_EQ(drag.dropRow, c.dropRow);
        std::optional<std::vector<Tile>> moved = releaseRow(drag, settings, Format::png);
        EXPECT_EQ(moved.has_value(), c.stored);
        if (moved) storeTileList(settings, Format::png, std::move(*moved));
        EXPECT_EQ(drag.draggedRow, -1);
        EXPECT_EQ(drag.dropRow, c.dropRow); // kept after the drop
        EXPECT_EQ(describe(settings.tilesFor(Format::png)), c.tiles);
        EXPECT_EQ(settings.tiles.size(), c.stored ? 1u : 0u);
        // A second release (no drag any more) does nothing.
        EXPECT_FALSE(releaseRow(drag, settings, Format::png));
    }
}

TEST(RowDrag, RowsCloseUpAroundTheDropSlot)
{
    RowDrag drag;
    ASSERT_TRUE(pressRow(drag, 1, rowMiddle(1), rows, pngRows));
    moveRow(drag, rowMiddle(4), rows, pngRows);
    std::vector<int32_t> slots;
    for (int32_t j = 0; j < 6; ++j) slots.push_back(j == 1 ? -1 : rowSlot(drag, j));
    EXPECT_EQ(slots, (std::vector<int32_t>{0, -1, 1, 2, 3, 5})); // slot 4 is free under the pointer
    EXPECT_FLOAT_EQ(drag.dragY, rowMiddle(4));

    moveRow(drag, rowMiddle(0), rows, pngRows);
    slots.clear();
    for (int32_t j = 0; j < 4; ++j) slots.push_back(j == 1 ? -1 : rowSlot(drag, j));
    EXPECT_EQ(slots, (std::vector<int32_t>{1, -1, 2, 3})); // slot 0 is free
    cancelRow(drag);
    EXPECT_EQ(rowSlot(drag, 2), 2);
}

TEST(RowDrag, StalePressIsIgnored)
{
    RowDrag drag;
    EXPECT_FALSE(pressRow(drag, 10, 700, rows, pngRows));
    EXPECT_FALSE(pressRow(drag, -1, 300, rows, pngRows));
    EXPECT_EQ(drag.draggedRow, -1);
    moveRow(drag, 500, rows, pngRows); // no drag: moves change nothing
    EXPECT_EQ(drag.dropRow, -1);
}

TEST(RowDrag, LostCaptureCancelsTheDrag)
{
    Settings settings;
    RowDrag drag;
    ASSERT_TRUE(pressRow(drag, 0, rowMiddle(0), rows, pngRows));
    moveRow(drag, rowMiddle(5), rows, pngRows);
    cancelRow(drag);
    EXPECT_EQ(drag.draggedRow, -1);
    // Moves and the release that reach the window afterwards are no drag.
    moveRow(drag, rowMiddle(7), rows, pngRows);
    EXPECT_EQ(drag.dropRow, 5);
    EXPECT_FALSE(releaseRow(drag, settings, Format::png));
    EXPECT_TRUE(settings.tiles.empty());
}

TEST(RowDrag, ListChangedUnderTheDragStoresNothing)
{
    // The list got shorter than the grabbed row (another kind was chosen meanwhile).
    Settings settings;
    RowDrag drag;
    ASSERT_TRUE(pressRow(drag, 9, rowMiddle(9), rows, pngRows));
    moveRow(drag, rowMiddle(1), rows, pngRows);
    EXPECT_FALSE(releaseRow(drag, settings, Format::pdf));
    EXPECT_TRUE(settings.tiles.empty());
}
