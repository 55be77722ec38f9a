/*
 * Paints a whole picker frame: the drop shadow, the glass panel with its highlight and rim, the
 * header, and then the tiles clipped to the panel's rounded outline. While state.pageSlide is
 * mid-way, drawTileArea draws both the previous and the current page, each with its own offset and
 * opacity. Otherwise it draws the current page once, at rest.
 */
#include "app/picker_header.h"
#include "app/picker_motion.h"
#include "app/picker_painter.h"
#include "app/ui_kit.h"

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
    // Values from 0.999 up count as a finished slide and take the settled branch.
    if (u < 0.999f) {
        // The two pages cross-fade while the old one leaves on one side and the new one
        // comes in from the other.
        float e = slideEase(u);
        // With direction 1 and a 400-pixel panel the distance is 240. At e = 0.5 the old page sits
        // at −120 and the new one at +120, both at opacity 0.5.
        float distance = static_cast<float>(state.slideDirection) * 0.6f * panelWidth;
        drawTiles(g, layout, s, state, state.previousPage, -distance * e, 1 - e, false);
        drawTiles(g, layout, s, state, state.page, distance * (1 - e), e, false);
    } else {
        drawTiles(g, layout, s, state, state.page, 0, 1, true);
    }
    // The caller's clip comes back, so drawing after the tiles isn't cut to the panel.
    g.SetClip(&previous);
}

} // namespace

void drawPanel(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state)
{
    auto m = static_cast<float>(layout.margin);
    auto w = static_cast<float>(layout.width) - 2 * m;
    auto h = static_cast<float>(layout.height) - 2 * m;

    // The same shadow and glass as drawPanelBackground, drawn straight on every call rather than
    // from the cached bitmap.
    drawSoftShadow(g, m + 6 * s, m + 8 * s, w - 12 * s, h - 12 * s, 20 * s, 10 * s, 4 * s, 9);

    Gdiplus::GraphicsPath panel;
    addRoundRect(panel, m, m, w, h, 20 * s);
    Gdiplus::LinearGradientBrush glass(Gdiplus::PointF(0, m), Gdiplus::PointF(0, m + h), Gdiplus::Color(0xEEFFFFFF),
                                       Gdiplus::Color(0xE8EEF3F9));
    glass.SetWrapMode(Gdiplus::WrapModeTile);
    g.FillPath(&glass, &panel);
    Gdiplus::Pen highlight(Gdiplus::Color(0x96FFFFFF), 1.5f * s);
    g.DrawPath(&highlight, &panel);
    Gdiplus::Pen rim(Gdiplus::Color(0x46496A96), 1);
    g.DrawPath(&rim, &panel);

    drawPickerHeader(g, layout, s, state);
    drawTileArea(g, layout, s, state, panel, w);
}

} // namespace kestrove
