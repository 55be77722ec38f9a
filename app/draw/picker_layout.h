#pragma once
// Geometry and view state of the picker, shared by the overlay (hit test, log) and the Home
// window's live preview. No Windows header: the slot arithmetic and captions are tested natively.
#include <array>
#include <cstdint>
#include <string>
#include <vector>
#include "core/formats.h"

namespace Gdiplus {
class Bitmap;
}

namespace kestrove {

using Argb = uint32_t; // 0xAARRGGBB, as Gdiplus::ARGB

// Device pixels. The owner keeps tileCount equal to slotCount of the shown page.
struct MenuLayout {
    int32_t width = 0;
    int32_t height = 0;
    int32_t headerHeight = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t gap = 0;
    int32_t pad = 0;
    int32_t tileCount = 0;
    int32_t maxColumns = 0;
    int32_t margin = 0;
};

// The overlay window's geometry at a UI scale: five tiles across, two rows, a header band.
MenuLayout menuLayoutForScale(double scale);

constexpr int maxSlots = 9;

struct MenuState {
    std::wstring fileName;
    Gdiplus::Bitmap* thumbnail = nullptr; // not owned; null shows the logo placeholder
    std::vector<Target> targets;          // every page's targets, in order
    bool headerAtBottom = false;
    int32_t page = 0;
    int32_t previousPage = 0;
    float pageSlide = 1;      // 1 = settled
    int32_t slideDirection = 1;
    float appear = 1;         // pop-in progress; from 0.999 on the panel is drawn directly
    std::array<float, maxSlots> hover{};
    int32_t hoveredSlot = -1;
    float moreDwell = 0;
    float originX = -1;       // negative = the window's centre
    float originY = -1;
    bool keepBackground = false; // false: the surface is first cleared to 0x01000000
};

struct Palette {
    Argb accent = 0xFF496A96;
    Argb accentSoft = 0xFF9CB5D5;
    Argb white = 0xFFFFFFFF;
    Argb ink = 0xFF1B2636;
    Argb muted = 0xFF6B788C;
};

// Each channel from + (to - from) * t, rounded half away from zero.
Argb lerpColor(Argb from, Argb to, float t);

struct TileCaption {
    std::wstring label;
    std::wstring subLabel;
};
TileCaption tileCaption(const Target& target);

// Slots and pages: up to nine targets share one page; more are cut into pages of eight
// followed by a "More ›" slot.
constexpr int32_t moreSlot = -2;
int32_t pageCount(size_t targetCount);
int32_t slotCount(size_t targetCount, int32_t page);
// The target index a slot shows, moreSlot for "More ›", -1 for none.
int32_t slotTile(size_t targetCount, int32_t page, int32_t slot);
// The "More ›" tile's sub-label: "2 / 3" on the second of three pages.
std::wstring morePageCounter(int32_t page, int32_t pages);

struct TileRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool contains(int32_t px, int32_t py) const
    {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
};
// The tile of slot i among k slots, in window pixels; each row is centred on its own.
TileRect slotRect(const MenuLayout& layout, bool headerAtBottom, int32_t slotsOnPage, int32_t slot);
// The first slot whose tile holds the point, -1 for none.
int32_t hitSlot(const MenuLayout& layout, bool headerAtBottom, int32_t slotsOnPage, int32_t x, int32_t y);

} // namespace kestrove
