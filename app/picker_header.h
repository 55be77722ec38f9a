#pragma once
// The picker's header band: the "Convert to" chip, the dragged file's chip and the page dots.
#include "app/gdiplus.h"
#include "app/picker_layout.h"

namespace kestrove {

void drawPickerHeader(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state);

} // namespace kestrove
