#pragma once
// Placeholder until the picker painter's header exists: its geometry and view state, as the
// Home window's live preview keeps them, and the one slot function the window's hover test
// calls. Replace this include with the painter's header when it arrives.
#include <windows.h>
#include "app/gdiplus.h"
#include <cstdint>
#include <string>
#include <vector>
#include "core/formats.h"

namespace kestrove {

struct MenuLayout {
    int32_t width = 0, height = 0, headerHeight = 0, tileWidth = 0, tileHeight = 0, gap = 0,
            pad = 0, tileCount = 0, maxColumns = 0, margin = 0;
};

struct MenuState {
    std::wstring fileName;
    Gdiplus::Bitmap* thumbnail = nullptr;
    std::vector<Target> targets;
    bool headerAtBottom = false;
    int32_t page = 0;
    int32_t previousPage = 0;
    float pageSlide = 1;
    int32_t slideDirection = 1;
    float appear = 1;
    float hover[9] = {};
    int32_t hoveredSlot = -1;
    float moreDwell = 0;
    float originX = -1, originY = -1;
    bool keepBackground = false;
};

int32_t hitSlot(const MenuLayout& layout, bool headerAtBottom, int32_t k, int32_t x, int32_t y);

} // namespace kestrove
