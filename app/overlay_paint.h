#pragma once
// Interim until the picker painter arrives: the menu and the probe as bare surfaces.
#include "app/gdiplus.h"
#include "app/picker_layout.h"

namespace kestrove {

inline void paintPickerProbe(Gdiplus::Graphics& g) { g.Clear(Gdiplus::Color(1, 0, 0, 0)); }
inline void paintPickerMenu(Gdiplus::Graphics& g, const MenuLayout&, double, const MenuState&)
{
    g.Clear(Gdiplus::Color(0xEE, 0xFF, 0xFF, 0xFF));
}

} // namespace kestrove
