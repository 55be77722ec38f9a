/*
 * Builds transparent off-screen layers, composes a bitmap onto another Graphics with its alpha
 * scaled, and sets up the picker's single-line text formats. A layer is drawn through its own
 * graphics, then its bitmap goes to drawWithOpacity.
 */
#include "app/draw/picker_surface.h"

namespace kestrove {

// graphics is built on &bitmap, so bitmap must stay declared before graphics in PickerLayer:
// members are constructed in declaration order.
PickerLayer::PickerLayer(int width, int height)
    : bitmap(width, height, PixelFormat32bppPARGB), graphics(&bitmap)
{
    // Pixels the caller never paints stay at alpha 0 and add nothing when the layer is composed.
    graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
}

void drawWithOpacity(Gdiplus::Graphics& g, Gdiplus::Bitmap& bitmap, const Gdiplus::RectF& destination,
                     float opacity)
{
    // Only the alpha row is scaled: at opacity 0.4 a pixel of alpha 200 is drawn at alpha 80.
    Gdiplus::ColorMatrix matrix = {{
        {1, 0, 0, 0, 0},
        {0, 1, 0, 0, 0},
        {0, 0, 1, 0, 0},
        {0, 0, 0, opacity, 0},
        {0, 0, 0, 0, 1},
    }};
    Gdiplus::ImageAttributes attributes;
    attributes.SetColorMatrix(&matrix);
    // The source rectangle is the whole bitmap, so it maps exactly onto destination.
    g.DrawImage(&bitmap, destination, 0, 0, static_cast<Gdiplus::REAL>(bitmap.GetWidth()),
                static_cast<Gdiplus::REAL>(bitmap.GetHeight()), Gdiplus::UnitPixel, &attributes);
}

void setSingleLine(Gdiplus::StringFormat& format, Gdiplus::StringAlignment horizontal)
{
    format.SetAlignment(horizontal);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
}

} // namespace kestrove
