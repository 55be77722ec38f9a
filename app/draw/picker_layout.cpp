/*
 * Computes the picker's pixel geometry at a UI scale and maps targets onto pages and slots. Up to
 * nine targets share one page; ten or more are cut into pages of eight, each followed by a "More
 * ›" slot, so pageCount, slotCount and slotTile all rely on that same threshold of ten. slotRect
 * places a page's slots in one or two rows, each centred on its own, and hitSlot tests a point
 * against those same rectangles.
 */
#include "app/draw/picker_layout.h"
#include <algorithm>
#include <cstdio>

namespace kestrove {

namespace {

// Adds 0.5 and truncates, which rounds half up only for non-negative x.
int32_t roundHalfUp(double x) { return static_cast<int32_t>(x + 0.5); }

// Targets on a page of a paged list (pages hold eight, then "More ›").
int32_t targetsOnPage(int32_t n, int32_t page) { return std::min(n - 8 * page, 8); }

} // namespace

MenuLayout menuLayoutForScale(double scale)
{
    MenuLayout l;
    l.headerHeight = roundHalfUp(56 * scale);
    l.tileWidth = roundHalfUp(84 * scale);
    l.tileHeight = roundHalfUp(58 * scale);
    l.gap = roundHalfUp(10 * scale);
    l.pad = roundHalfUp(14 * scale);
    l.margin = roundHalfUp(14 * scale);
    l.tileCount = maxSlots;
    l.maxColumns = 5;
    // At scale 1: 5 * 84 + 4 * 10 + 28 + 28 = 516 wide and 56 + 116 + 10 + 14 + 28 = 224 high.
    l.width = 5 * l.tileWidth + 4 * l.gap + 2 * l.pad + 2 * l.margin;
    l.height = l.headerHeight + 2 * l.tileHeight + l.gap + l.pad + 2 * l.margin;
    return l;
}

int32_t pageCount(size_t targetCount)
{
    auto n = static_cast<int32_t>(targetCount);
    // Twenty targets give (20 + 7) / 8 = 3 pages, holding 8, 8 and 4.
    return n < 10 ? 1 : (n + 7) / 8;
}

int32_t slotCount(size_t targetCount, int32_t page)
{
    auto n = static_cast<int32_t>(targetCount);
    if (n < 10)
        return n;
    // A page past either end has nothing to show (rather than a negative count).
    if (page < 0 || page >= pageCount(targetCount))
        return 0;
    // On the last of three pages with 20 targets, 20 - 16 = 4 targets plus the More slot make 5.
    return targetsOnPage(n, page) + 1;
}

int32_t slotTile(size_t targetCount, int32_t page, int32_t slot)
{
    auto n = static_cast<int32_t>(targetCount);
    // A negative slot is never a tile, whatever the page.
    if (slot < 0)
        return -1;
    if (n < 10)
        return slot < n ? slot : -1;
    if (page < 0 || page >= pageCount(targetCount))
        return -1;
    int32_t t = targetsOnPage(n, page);
    if (slot < t)
        return 8 * page + slot;
    // Slot t, right after the page's targets, is More; any later slot is none.
    return slot == t ? moreSlot : -1;
}

std::wstring morePageCounter(int32_t page, int32_t pages)
{
    wchar_t text[32];
    // Pages are shown counted from one.
    std::swprintf(text, 32, L"%d / %d", static_cast<int>(page + 1), static_cast<int>(pages));
    return text;
}

TileRect slotRect(const MenuLayout& layout, bool headerAtBottom, int32_t slotsOnPage, int32_t slot)
{
    // One row up to four slots; otherwise two with the smaller half on top.
    int32_t topCount = slotsOnPage <= 4 ? slotsOnPage : slotsOnPage / 2;
    bool topRow = slot < topCount;
    int32_t columns = topRow ? topCount : slotsOnPage - topCount;
    int32_t column = topRow ? slot : slot - topCount;

    TileRect r;
    r.width = layout.tileWidth;
    r.height = layout.tileHeight;
    // At scale 1, a top row of 4 out of 9 slots starts at (516 - 30 - 336) / 2 = 75; an odd
    // leftover is floored by the integer division.
    r.x = (layout.width - layout.gap * (columns - 1) - columns * layout.tileWidth) / 2 +
          column * (layout.tileWidth + layout.gap);
    // Tiles start below the header band, or only pad below the top margin when the header is at
    // the bottom; the second row lies one tile and one gap lower.
    r.y = layout.margin + (headerAtBottom ? layout.pad : layout.headerHeight) +
          (topRow ? 0 : layout.tileHeight + layout.gap);
    return r;
}

int32_t hitSlot(const MenuLayout& layout, bool headerAtBottom, int32_t slotsOnPage, int32_t x, int32_t y)
{
    // Slots are tried in order, so the lowest matching index wins.
    for (int32_t i = 0; i < slotsOnPage; ++i) {
        if (slotRect(layout, headerAtBottom, slotsOnPage, i).contains(x, y))
            return i;
    }
    return -1;
}

} // namespace kestrove
