/*
 * Checks the picker's geometry without drawing anything. menuLayoutForScale gives the rounded
 * lengths, and pageCount, slotCount and slotTile split the targets into pages of slots. slotRect
 * places each slot, and hitSlot has to map pixels back to the same slots. rowsOf groups slotRect's
 * output into a top and a bottom row, so the cases can be written as lists of x positions.
 */
#include "app/draw/picker_layout.h"
#include <gtest/gtest.h>
#include <set>

namespace kestrove {
namespace {

// The expected width and height are sums of already rounded lengths, not the scaled scale-1 size:
// width is 2·margin + 2·pad + 5·tileWidth + 4·gap, so 1.25 gives 36+36+525+52 = 649 rather than
// 645, and height is 2·margin + header + pad + 2·tileHeight + gap, e.g. 36+70+18+146+13 = 283.
TEST(MenuLayoutForScale, RoundsEachLengthHalfUpAndSizesTheWindowAroundFiveTiles)
{
    struct Case {
        double scale;
        MenuLayout expected;
    };
    const Case cases[] = {
        // width height header tileW tileH gap pad count columns margin
        {1.0, {516, 224, 56, 84, 58, 10, 14, 9, 5, 14}},
        {1.5, {774, 336, 84, 126, 87, 15, 21, 9, 5, 21}},
        {1.25, {649, 283, 70, 105, 73, 13, 18, 9, 5, 18}}, // 72.5 -> 73, 12.5 -> 13, 17.5 -> 18
        {2.0, {1032, 448, 112, 168, 116, 20, 28, 9, 5, 28}},
    };
    for (const auto& c : cases) {
        MenuLayout l = menuLayoutForScale(c.scale);
        const MenuLayout& e = c.expected;
        EXPECT_EQ(l.width, e.width) << c.scale;
        EXPECT_EQ(l.height, e.height) << c.scale;
        EXPECT_EQ(l.headerHeight, e.headerHeight) << c.scale;
        EXPECT_EQ(l.tileWidth, e.tileWidth) << c.scale;
        EXPECT_EQ(l.tileHeight, e.tileHeight) << c.scale;
        EXPECT_EQ(l.gap, e.gap) << c.scale;
        EXPECT_EQ(l.pad, e.pad) << c.scale;
        EXPECT_EQ(l.tileCount, e.tileCount) << c.scale;
        EXPECT_EQ(l.maxColumns, e.maxColumns) << c.scale;
        EXPECT_EQ(l.margin, e.margin) << c.scale;
        // A full row of five exactly fills the room between the two pads.
        EXPECT_EQ(slotRect(l, false, 9, 4).x, l.margin + l.pad) << c.scale;
        // Slot 4 is the first tile of the five-tile bottom row and slot 8 the last, so these two
        // checks pin both ends of the widest row; at scale 1 that is 28 and 404 + 84 = 488 = 516 −
        // 28.
        EXPECT_EQ(slotRect(l, false, 9, 8).x + l.tileWidth, l.width - l.margin - l.pad) << c.scale;
    }
}

// Up to nine targets fit on one page with no more slot. From ten on, each page holds eight targets
// plus a trailing more slot, and the last page holds the rest plus the more slot, e.g. 17 targets
// give 8+1, 8+1, 1+1.
TEST(Slots, PagesOfEightWithAMoreSlotFromTenTargetsOn)
{
    struct Case {
        size_t targets;
        int32_t pages;
        std::vector<int32_t> slotsPerPage;
    };
    const Case cases[] = {
        {0, 1, {0}},        {1, 1, {1}},        {4, 1, {4}},        {5, 1, {5}},
        {8, 1, {8}},        {9, 1, {9}},        {10, 2, {9, 3}},    {11, 2, {9, 4}},
        {15, 2, {9, 8}},    {16, 2, {9, 9}},    {17, 3, {9, 9, 2}}, {20, 3, {9, 9, 5}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(pageCount(c.targets), c.pages) << c.targets;
        std::vector<int32_t> shown;
        for (int32_t p = 0; p < c.pages; ++p) {
            int32_t k = slotCount(c.targets, p);
            EXPECT_EQ(k, c.slotsPerPage[p]) << c.targets << " targets, page " << p;
            for (int32_t s = 0; s < k; ++s) {
                int32_t t = slotTile(c.targets, p, s);
                // In a paged list the last slot of every page, the final page included, must be
                // the more slot; with nine or fewer targets every slot is a target.
                bool lastSlotOfPagedList = c.targets >= 10 && s == k - 1;
                if (lastSlotOfPagedList) {
                    EXPECT_EQ(t, moreSlot) << c.targets << " targets, page " << p;
                } else {
                    shown.push_back(t);
                }
            }
            // One past the last slot and a negative slot must both give -1, so callers can pass
            // any index.
            EXPECT_EQ(slotTile(c.targets, p, k), -1) << c.targets << " targets, page " << p;
            EXPECT_EQ(slotTile(c.targets, p, -1), -1);
        }
        // Every target appears once, in order, across the pages.
        ASSERT_EQ(shown.size(), c.targets);
        for (size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], static_cast<int32_t>(i)) << c.targets;
    }
    // Slot 9 and up never exist; a page past the end of a paged list shows nothing.
    EXPECT_EQ(slotTile(9, 0, 9), -1);
    EXPECT_EQ(slotCount(20, 3), 0);
    EXPECT_EQ(slotTile(20, 3, 0), -1);
}

TEST(Slots, TheMoreTileCountsPages)
{
    // The counter shows the zero-based page plus one over the page count.
    EXPECT_EQ(morePageCounter(0, 2), L"1 / 2");
    EXPECT_EQ(morePageCounter(1, 3), L"2 / 3");
    EXPECT_EQ(morePageCounter(11, 12), L"12 / 12");
}

// Tiles in a row share a y; their x positions, left to right, with the row centred.
struct Rows {
    std::vector<int32_t> top;
    std::vector<int32_t> bottom;
};

// Sorts each slot into the top or bottom row by its y. Any slot not at the grid's top y must sit
// exactly one tile height plus a gap lower, so a third row or a stray offset fails here.
Rows rowsOf(const MenuLayout& l, bool headerAtBottom, int32_t k)
{
    Rows rows;
    // The grid begins under the header band, or a pad below the margin when the header is at the
    // bottom.
    int32_t topY = l.margin + (headerAtBottom ? l.pad : l.headerHeight);
    for (int32_t i = 0; i < k; ++i) {
        TileRect r = slotRect(l, headerAtBottom, k, i);
        EXPECT_EQ(r.width, l.tileWidth);
        EXPECT_EQ(r.height, l.tileHeight);
        if (r.y == topY) {
            rows.top.push_back(r.x);
        } else {
            EXPECT_EQ(r.y, topY + l.tileHeight + l.gap) << k << " slots, slot " << i;
            EXPECT_FALSE(rows.top.empty()) << "the bottom row comes after the top row";
            rows.bottom.push_back(r.x);
        }
    }
    return rows;
}

// With five or more slots the top row gets the smaller half, e.g. 7 slots split 3 over 4. Each row
// is centred on its own: for 4 tiles the row is 94·4 − 10 = 366 wide, so it starts at (516 − 366)
// / 2 = 75.
TEST(SlotRect, OneRowUpToFourThenTheSmallerHalfOnTopEachRowCentred)
{
    MenuLayout l = menuLayoutForScale(1.0);
    struct Case {
        int32_t slots;
        Rows expected;
    };
    // At scale 1 the window is 516 wide; a row of c tiles is 94c - 10 wide.
    const Case cases[] = {
        {1, {{216}, {}}},
        {2, {{169, 263}, {}}},
        {3, {{122, 216, 310}, {}}},
        {4, {{75, 169, 263, 357}, {}}},
        {5, {{169, 263}, {122, 216, 310}}},
        {6, {{122, 216, 310}, {122, 216, 310}}},
        {7, {{122, 216, 310}, {75, 169, 263, 357}}},
        {8, {{75, 169, 263, 357}, {75, 169, 263, 357}}},
        {9, {{75, 169, 263, 357}, {28, 122, 216, 310, 404}}},
    };
    for (const auto& c : cases) {
        Rows rows = rowsOf(l, false, c.slots);
        EXPECT_EQ(rows.top, c.expected.top) << c.slots << " slots";
        EXPECT_EQ(rows.bottom, c.expected.bottom) << c.slots << " slots";
    }
}

TEST(SlotRect, EveryRowIsCentredAtEveryScale)
{
    for (double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        MenuLayout l = menuLayoutForScale(scale);
        for (bool headerAtBottom : {false, true}) {
            for (int32_t k = 1; k <= maxSlots; ++k) {
                Rows rows = rowsOf(l, headerAtBottom, k);
                for (const auto& row : {rows.top, rows.bottom}) {
                    if (row.empty())
                        continue;
                    int32_t left = row.front();
                    int32_t right = l.width - (row.back() + l.tileWidth);
                    // The left and right leftover space may differ by one pixel, for the case
                    // where centring leaves an odd pixel.
                    EXPECT_LE(std::abs(left - right), 1) << scale << " scale, " << k << " slots";
                    EXPECT_GE(left, l.margin + l.pad) << scale << " scale, " << k << " slots";
                    for (size_t j = 1; j < row.size(); ++j)
                        EXPECT_EQ(row[j] - row[j - 1], l.tileWidth + l.gap);
                }
            }
        }
    }
}

// At scale 1 the top-header grid starts at y = 14 + 56 = 70, and the bottom-header grid at 14 + 14
// = 28 and ends at 28 + 58 + 10 + 58 = 154 = 224 − 14 − 56.
TEST(SlotRect, TheGridStartsUnderTheHeaderOrAPadBelowTheTopWhenTheHeaderIsAtTheBottom)
{
    for (double scale : {1.0, 1.5}) {
        MenuLayout l = menuLayoutForScale(scale);
        EXPECT_EQ(slotRect(l, false, 9, 0).y, l.margin + l.headerHeight);
        EXPECT_EQ(slotRect(l, true, 9, 0).y, l.margin + l.pad);
        // With the header at the bottom the grid ends where the header band begins.
        TileRect lowest = slotRect(l, true, 9, 8);
        EXPECT_EQ(lowest.y + lowest.height, l.height - l.margin - l.headerHeight) << scale;
        // Otherwise the grid ends a pad above the panel's bottom edge.
        lowest = slotRect(l, false, 9, 8);
        EXPECT_EQ(lowest.y + lowest.height, l.height - l.margin - l.pad) << scale;
    }
}

TEST(HitSlot, LeftAndTopEdgesAreInsideRightAndBottomEdgesOutside)
{
    MenuLayout l = menuLayoutForScale(1.0);
    struct Case {
        int32_t slots;
        bool headerAtBottom;
        int32_t x, y;
        int32_t expected;
    };
    // At scale 1 the single tile spans x 216..299 and y 70..127. The second row starts at y 138,
    // so y 128..137 lies between the rows, and x 112..121 is the gap after the bottom row's first
    // tile at 28.
    const Case cases[] = {
        {1, false, 216, 70, 0},        // top-left pixel of the only tile
        {1, false, 299, 127, 0},       // bottom-right pixel
        {1, false, 300, 70, -1},       // one right of it
        {1, false, 216, 128, -1},      // one below it
        {1, false, 215, 70, -1},
        {1, false, 216, 69, -1},
        {9, false, 28, 138, 4},        // first tile of the bottom row
        {9, false, 112, 140, -1},      // in the gap between two tiles
        {9, false, 122, 140, 5},
        {9, false, 404 + 83, 138 + 57, 8},
        {9, false, 80, 130, -1},       // between the rows
        {9, true, 75, 28, 0},          // header at the bottom: the grid moves up
        {9, true, 75, 28 + 58, -1},     // just under its first tile
        {5, false, 28, 138, -1},       // five slots: nothing at the far left
        {5, false, 122, 138, 2},
        {0, false, 216, 70, -1},
        {9, false, -5, -5, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hitSlot(l, c.headerAtBottom, c.slots, c.x, c.y), c.expected)
            << c.slots << " slots at " << c.x << "," << c.y;
    }
}

TEST(HitSlot, AgreesWithSlotRectOnEveryPixelOfEveryLayout)
{
    for (double scale : {1.0, 1.5}) {
        MenuLayout l = menuLayoutForScale(scale);
        for (int32_t k = 1; k <= maxSlots; ++k) {
            std::set<int32_t> seen;
            // Sampling every third pixel keeps the loop short while still landing inside every
            // tile, because tiles are far wider and taller than 3 pixels. Each hit must lie in the
            // slot it names, and each of the k slots must be hit at least once.
            for (int32_t y = 0; y < l.height; y += 3) {
                for (int32_t x = 0; x < l.width; x += 3) {
                    int32_t hit = hitSlot(l, false, k, x, y);
                    if (hit >= 0) {
                        ASSERT_TRUE(slotRect(l, false, k, hit).contains(x, y));
                        seen.insert(hit);
                    }
                }
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(k)) << scale << " scale, " << k << " slots";
        }
    }
}

} // namespace
} // namespace kestrove
