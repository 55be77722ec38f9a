#include "app/draw/picker_painter.h"
#include "app/draw/ui_kit.h"
#include <algorithm>

namespace kestrove {

void drawSoftShadow(Gdiplus::Graphics& g, float x, float y, float width, float height, float radius,
                    float spread, float yOffset, float alpha)
{
    // Widest and faintest first; every layer adds to those under it, so the shadow darkens
    // smoothly toward the shape's centre.
    for (int j = 8; j >= 1; --j) {
        float grow = j * spread * 0.125f;
        auto layerAlpha = static_cast<int>((9 - j) * alpha * 0.125f);
        if (layerAlpha <= 0)
            continue;
        Gdiplus::GraphicsPath path;
        addRoundRect(path, x - grow, y - grow + yOffset, width + 2 * grow, height + 2 * grow, radius + grow);
        Gdiplus::SolidBrush brush(Gdiplus::Color(static_cast<BYTE>(std::min(layerAlpha, 255)), 0x2A, 0x3D, 0x58));
        g.FillPath(&brush, &path);
    }
}

} // namespace kestrove
