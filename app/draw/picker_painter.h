#pragma once
// The picker menu's drawing: a translucent panel with a header and a grid of format tiles.
// Drawing in device pixels with GDI+; fonts, brushes, pens and paths are made anew in every
// call, and only the panel's and the header's pixels are kept between frames (picker_cache.h). The overlay and the
// Home window's live preview are its callers; failures of single GDI+ calls are ignored.
#include "app/draw/gdiplus.h"
#include "app/draw/picker_layout.h"

namespace kestrove {

// The whole picker, with the pop-in.
void drawPicker(Gdiplus::Graphics& g, const MenuLayout& layout, double scale, const MenuState& state);
// Panel, header and tiles, without the pop-in.
void drawPanel(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state);
// The tiles over a panel and header already drawn.
void drawPanelTiles(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state);
// The slots of one page, shifted horizontally by offsetX and drawn with opacity alpha.
void drawTiles(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state,
               int32_t page, float offsetX, float alpha, bool useHover);
// One tile: a small document page with a folded corner that lifts and tints as hover rises.
void drawTile(Gdiplus::Graphics& g, float x, float y, float width, float height, float s,
              const wchar_t* label, const wchar_t* subLabel, float hover, float progress, bool smallLabel);
// The shadow of a rounded rectangle: layers that pile up toward its centre.
void drawSoftShadow(Gdiplus::Graphics& g, float x, float y, float width, float height, float radius,
                    float spread, float yOffset, float alpha);
// The probe window's content: alpha 1 of 255 everywhere, invisible to the eye but hit-testable.
void paintProbe(Gdiplus::Graphics& g);

} // namespace kestrove
