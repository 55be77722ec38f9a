#pragma once
// The frame of the Home window below its window procedure: painting, the animation tick and
// the hover test, callable without a window so they can be tested on their own.
#include <windows.h>
#include <cstdint>

#include "app/draw/top_down_section.h"
#include "home/home_layout.h"

namespace kestrove {

LRESULT CALLBACK homeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Where a new window opens: centred on the work area of the monitor under the cursor, at
// that monitor's scale.
struct HomePlacement {
    PixelRect rect;
    float scale = 1;
};
HomePlacement homePlacementAt(POINT cursor);
// Makes the window (not yet shown) at a placement, with the placement's scale in force
// from the first message on. Null when Windows refuses.
HWND createHomeWindow(HINSTANCE instance, const HomePlacement& placement);

// Paints the whole client area (background, top bar, page or transition) into a frame
// buffer and copies it onto target. Does nothing for an empty size.
void paintHomeFrame(HDC target, int32_t width, int32_t height);

// One animation step at the given tick count; true when the window needs a repaint.
bool animationTick(uint64_t now);

// The hover test at a client point: updates the hovered region and preview slot and
// returns the hit region's index (-1 for none). True in changed when a repaint is due.
int32_t hoverAt(int32_t x, int32_t y, bool& changed);

// How page snapshots get their pixels. Tests swap in a maker that fails, to show that a
// transition without snapshots still ends.
using SectionMaker = HBITMAP (*)(int32_t width, int32_t height, void** bits);
SectionMaker replaceSnapshotMaker(SectionMaker maker);

} // namespace kestrove
