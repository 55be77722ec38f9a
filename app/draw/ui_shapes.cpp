// Rounded rectangles and drawing a picture with opacity.
#include "app/draw/ui_kit.h"

namespace kestrove {

Gdiplus::Status addRoundRect(Gdiplus::GraphicsPath& path, float x, float y, float width,
                             float height, float radius)
{
    // GDI+ joins consecutive arcs of one figure with straight lines: the four corners are
    // enough to make the whole outline.
    const float d = 2 * radius;
    path.AddArc(x, y, d, d, 180, 90);
    path.AddArc(x + width - d, y, d, d, 270, 90);
    path.AddArc(x + width - d, y + height - d, d, d, 0, 90);
    path.AddArc(x, y + height - d, d, d, 90, 90);
    return path.CloseFigure();
}

void drawImageAlpha(Gdiplus::Graphics& g, Gdiplus::Bitmap* bitmap,
                    const Gdiplus::RectF& destination, float alpha)
{
    if (!bitmap) return;
    Gdiplus::ColorMatrix matrix = {{{1, 0, 0, 0, 0},
                                    {0, 1, 0, 0, 0},
                                    {0, 0, 1, 0, 0},
                                    {0, 0, 0, alpha, 0},
                                    {0, 0, 0, 0, 1}}};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix, Gdiplus::ColorMatrixFlagsDefault, Gdiplus::ColorAdjustTypeDefault);
    // Mirrored tiling keeps the bicubic filter from pulling in transparent pixels from
    // beyond the edges, which would leave a faint seam around a scaled picture.
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY, Gdiplus::Color(0xFF000000), FALSE);

    const Gdiplus::InterpolationMode previous = g.GetInterpolationMode();
    g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
    g.DrawImage(bitmap, destination, 0, 0, static_cast<Gdiplus::REAL>(bitmap->GetWidth()),
                static_cast<Gdiplus::REAL>(bitmap->GetHeight()), Gdiplus::UnitPixel, &attributes);
    g.SetInterpolationMode(previous);
}

} // namespace kestrove
