#include "app/draw/toast_layout.h"

#include <algorithm>

namespace kestrove {

float toastBodyWidth(double scale)
{
    const int width = static_cast<int>(scale * 360.0);
    return static_cast<float>(width) - 40 * static_cast<float>(scale);
}

float toastMeasureHeight(double scale) { return 400 * static_cast<float>(scale); }

ToastLayout toastLayout(const ScreenRect& workArea, double scale, float measuredBodyHeight)
{
    ToastLayout l{};
    const float s = static_cast<float>(scale);
    l.s = s;
    l.width = static_cast<int>(scale * 360.0);
    l.bodyWidth = toastBodyWidth(scale);
    // An empty body still keeps a line's room, so that the card never looks squashed; a
    // long one is cut off (with an ellipsis) rather than growing the card up the screen.
    l.bodyHeight = std::min(110 * s, std::max(18 * s, measuredBodyHeight + 2 * s));
    l.height = static_cast<int>(44 * s + l.bodyHeight + 10 * s);
    // The work area, not the monitor: the card stays clear of a taskbar on any side.
    l.x = workArea.right - l.width - static_cast<int>(16 * s);
    l.y = workArea.bottom - l.height - static_cast<int>(16 * s);

    const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
    // Half a pixel in, so that the 1-pixel border falls on whole pixels.
    l.card = {0.5f, 0.5f, w - 1, h - 1};
    l.cardRadius = 10 * s;
    l.accentBar = {12 * s, 14 * s, 4 * s, h - 28 * s};
    l.accentRadius = 2 * s;
    l.logo = {w - 34 * s, 10 * s, 22 * s, 22 * s};
    l.title = {26 * s, 12 * s, l.bodyWidth - 30 * s, 22 * s};
    l.body = {26 * s, 36 * s, l.bodyWidth, l.bodyHeight};
    return l;
}

ToastColors toastColors(ToastKind kind, bool dark)
{
    ToastColors c = dark ? ToastColors{0xFC24262E, 0xFF464A5A, 0xFFF4F5FA, 0xFFB8BBCC, 0}
                         : ToastColors{0xFCFAFAFD, 0xFFD0D3E0, 0xFF1C1E28, 0xFF4E5264, 0};
    switch (kind) {
    case ToastKind::success: c.accent = 0xFF10893E; break;
    case ToastKind::error: c.accent = 0xFFC42B1C; break;
    default: c.accent = 0xFF496A96; break;
    }
    return c;
}

uint32_t toastDuration(ToastKind kind, uint32_t durationMs)
{
    if (durationMs != 0) return durationMs;
    // An error is read more slowly, and it is the toast a user most needs to see.
    return kind == ToastKind::error ? 9000 : 4500;
}

} // namespace kestrove
