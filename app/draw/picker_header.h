#pragma once
// The picker's header band: the "Convert to" chip, the dragged file's chip and the page dots.
#include "app/draw/gdiplus.h"
#include "app/draw/picker_layout.h"

namespace kestrove {

// Which layers of the header to draw: the chips' soft shadows sit on the translucent glass, the
// rest on the chips, so a kept copy of the header leaves the shadows out and they are drawn
// afresh beneath it.
enum class HeaderLayers { all, shadows, withoutShadows };

void drawPickerHeader(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state,
                      HeaderLayers layers = HeaderLayers::all);

} // namespace kestrove
