#pragma once
// Pixels of the picker that stay the same from frame to frame: the panel with its header,
// rendered once into a bitmap and then laid down with a single copy, because filling the
// panel's translucent shadow layers and glass every frame costs more than a frame may take.
// UI thread only: the overlay's window thread is the only painter that uses it.
#include "app/draw/gdiplus.h"
#include "app/draw/picker_layout.h"

namespace kestrove {

// The panel's shadow, glass, highlight and rim drawn straight onto g.
void drawPanelBackground(Gdiplus::Graphics& g, const MenuLayout& layout, float s);

// The panel (drawPanelBackground) and the header (drawPickerHeader) laid over g from the
// bitmap kept for this layout, scale, file, thumbnail and page, rendered first when any of
// them changed. g must have no transform and cover the window's layout.width x
// layout.height pixels. The glass is translucent, so the result may differ from drawing
// straight by a unit or two of rounding in a colour channel.
void drawCachedPanelAndHeader(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state);

// Frees the kept bitmap; the next frame renders it again. Called when the overlay goes away
// or frees the thumbnail the header shows, and before GDI+ shuts down.
void releasePickerCaches();

} // namespace kestrove
