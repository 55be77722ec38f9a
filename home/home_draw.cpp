/*
 * Paints rounded rectangles and dots for the Home pages. The solid and gradient fills each build a
 * brush and pass it to the brush overload, which fills the path that addRoundRect outlines.
 * outlineRounded builds the same path but strokes it with a pen instead.
 */
#include "home/home_draw.h"

#include "app/draw/ui_kit.h"

namespace kestrove {

void fillRounded(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, const Gdiplus::Brush& brush)
{
    Gdiplus::GraphicsPath path;
    addRoundRect(path, rect.X, rect.Y, rect.Width, rect.Height, radius);
    g.FillPath(&brush, &path);
}

void fillRounded(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, uint32_t argb)
{
    // The brush lives only for this call; the brush overload fills with it before it is destroyed.
    Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    fillRounded(g, rect, radius, brush);
}

void outlineRounded(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, uint32_t argb, float width)
{
    Gdiplus::GraphicsPath path;
    addRoundRect(path, rect.X, rect.Y, rect.Width, rect.Height, radius);
    Gdiplus::Pen pen(Gdiplus::Color(argb), width);
    g.DrawPath(&pen, &path);
}

void fillDot(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, uint32_t argb)
{
    Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    g.FillEllipse(&brush, rect);
}

void fillRoundedAcross(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, float fromX, float toX,
                       uint32_t left, uint32_t right)
{
    // Both points have y = 0, so the gradient is horizontal and placed by absolute x; fromX and
    // toX, not rect, set where the two colours sit.
    Gdiplus::LinearGradientBrush brush(Gdiplus::PointF(fromX, 0), Gdiplus::PointF(toX, 0), Gdiplus::Color(left),
                                       Gdiplus::Color(right));
    fillRounded(g, rect, radius, brush);
}

} // namespace kestrove
