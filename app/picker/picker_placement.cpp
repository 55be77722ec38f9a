/*
 * Places the menu so the middle of its header sits on the cursor, flips it upward when it would
 * run past the area's bottom, then clamps it into the usable area. The cursor's position relative
 * to the result becomes the origin the pop-in grows from.
 */
#include "app/picker/picker_placement.h"

#include <algorithm>

namespace kestrove {

ScreenRect usableArea(const MonitorAreas& areas, ScreenPoint cursor)
{
    return areas.work.contains(cursor) ? areas.work : areas.monitor;
}

MenuPlacement placeMenu(const MenuLayout& layout, ScreenPoint cursor, const ScreenRect& area)
{
    const int32_t w = layout.width;
    const int32_t h = layout.height;
    const int32_t headerMiddle = layout.headerHeight / 2 + layout.margin;

    MenuPlacement placement;
    int32_t top = cursor.y - headerMiddle;
    // Example: cursor y 1000, headerMiddle 30, h 400, area bottom 1040. A top of 970 would end at
    // 1370, past the bottom, so the menu opens upward with top 1000 + 30 - 400 = 630.
    placement.openedUpward = area.bottom < top + h;
    if (placement.openedUpward) top = cursor.y + headerMiddle - h;
    // When the menu is wider or taller than the area, its left and top edges stay visible.
    int32_t left = std::max(area.left, std::min(area.right - w, cursor.x - w / 2));
    top = std::max(area.top, std::min(area.bottom - h, top));

    placement.rect = {left, top, left + w, top + h};
    placement.originX = static_cast<float>(cursor.x - left);
    placement.originY = static_cast<float>(cursor.y - top);
    return placement;
}

} // namespace kestrove
