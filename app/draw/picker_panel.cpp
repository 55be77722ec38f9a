#include "app/draw/picker_cache.h"
#include "app/draw/picker_header.h"
#include "app/draw/picker_motion.h"
#include "app/draw/picker_painter.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

namespace {

void drawTileArea(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state,
                  Gdiplus::GraphicsPath& panel, float panelWidth)
{
    // Tiles sliding in or out stop at the panel's edge.
    Gdiplus::Region previous;
    g.GetClip(&previous);
    g.SetClip(&panel, Gdiplus::CombineModeIntersect);
    float u = state.pageSlide;
    if (u < 0.999f) {
        // The two pages cross-fade while the old one leaves on one side and the new one
        // comes in from the other.
        float e = slideEase(u);
        float distance = static_cast<float>(state.slideDirection) * 0.6f * panelWidth;
        drawTiles(g, layout, s, state, state.previousPage, -distance * e, 1 - e, false);
        drawTiles(g, layout, s, state, state.page, distance * (1 - e), e, false);
    } else {
        drawTiles(g, layout, s, state, state.page, 0, 1, true);
    }
    g.SetClip(&previous);
}

} // namespace

void drawPanel(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state)
{
    drawPanelBackground(g, layout, s);
    drawPickerHeader(g, layout, s, state);
    drawPanelTiles(g, layout, s, state);
}

void drawPanelTiles(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state)
{
    auto m = static_cast<float>(layout.margin);
    auto w = static_cast<float>(layout.width) - 2 * m;
    auto h = static_cast<float>(layout.height) - 2 * m;
    Gdiplus::GraphicsPath panel;
    addRoundRect(panel, m, m, w, h, 20 * s);
    drawTileArea(g, layout, s, state, panel, w);
}

} // namespace kestrove
