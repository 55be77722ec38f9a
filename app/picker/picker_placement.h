#pragma once
// Where the picker opens: the header's middle at the cursor, inside the usable area.
#include "app/draw/picker_layout.h"
#include "app/picker/picker_desk.h"

namespace kestrove {

struct MenuPlacement {
    ScreenRect rect;
    bool openedUpward = false; // header at the bottom: the menu would stick out below
    float originX = 0;         // the cursor in window pixels, where the pop-in grows from
    float originY = 0;
};

// The work area when it holds the cursor, else the whole monitor (a cursor on the taskbar).
ScreenRect usableArea(const MonitorAreas& areas, ScreenPoint cursor);
MenuPlacement placeMenu(const MenuLayout& layout, ScreenPoint cursor, const ScreenRect& area);

} // namespace kestrove
