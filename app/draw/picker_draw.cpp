#include "app/draw/picker_cache.h"
#include "app/draw/picker_motion.h"
#include "app/draw/picker_painter.h"
#include "app/draw/picker_surface.h"

namespace kestrove {

namespace {
// Alpha 1 of 255: invisible, yet the layered window still receives the mouse and the drop there.
constexpr Argb hitTestableClear = 0x01000000;
} // namespace

void drawPicker(Gdiplus::Graphics& g, const MenuLayout& layout, double scale, const MenuState& state)
{
    if (!state.keepBackground)
        g.Clear(Gdiplus::Color(hitTestableClear));
    auto s = static_cast<float>(scale);
    if (state.appear >= 0.999f) {
        // A caller that keeps its own background may also have moved or scaled g, so the
        // panel is drawn in full there.
        if (state.keepBackground) {
            drawPanel(g, layout, s, state);
            return;
        }
        drawCachedPanelAndHeader(g, layout, s, state);
        drawPanelTiles(g, layout, s, state);
        return;
    }
    if (layout.width <= 0 || layout.height <= 0)
        return;

    // The pop-in: the panel, drawn whole, grows from the origin point while it fades in.
    PickerLayer panel(layout.width, layout.height);
    drawCachedPanelAndHeader(panel.graphics, layout, s, state);
    drawPanelTiles(panel.graphics, layout, s, state);
    float k = popInScale(state.appear);
    auto width = static_cast<float>(layout.width);
    auto height = static_cast<float>(layout.height);
    float ox = state.originX >= 0 ? state.originX : width * 0.5f;
    float oy = state.originY >= 0 ? state.originY : height * 0.5f;
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBilinear);
    drawWithOpacity(g, panel.bitmap, Gdiplus::RectF(ox - ox * k, oy - oy * k, width * k, height * k),
                    popInOpacity(state.appear));
}

void paintProbe(Gdiplus::Graphics& g)
{
    g.Clear(Gdiplus::Color(hitTestableClear));
}

} // namespace kestrove
