#pragma once
// Pixels of the picker that stay the same from frame to frame: rendered once into a
// premultiplied bitmap and then put down with a single copy, because filling the panel's
// translucent shadow layers every frame costs more than the whole frame may take.
// UI thread only: the overlay's window thread is the only painter that uses it.
#include "app/gdiplus.h"
#include "app/picker_layout.h"

namespace kestrove {

// The panel (its shadow, glass, highlight and rim) as drawPanelBackground draws it, laid over
// g from the bitmap kept for this layout and scale. g must have no transform and cover the
// window's layout.width x layout.height pixels. The glass is translucent, so the result may
// differ from drawing straight by a unit of rounding in a colour channel.
void drawCachedPanelBackground(Gdiplus::Graphics& g, const MenuLayout& layout, float s);

// The panel's shadow, glass, highlight and rim drawn straight onto g.
void drawPanelBackground(Gdiplus::Graphics& g, const MenuLayout& layout, float s);

// Frees every cached bitmap; the next frame renders them again. Called when the overlay
// goes away, and before GDI+ shuts down.
void releasePickerCaches();

} // namespace kestrove
