#pragma once
// Off-screen surfaces of the picker painter: drawn whole, then composed with an opacity.
#include "app/draw/gdiplus.h"

namespace kestrove {

// A 32-bit premultiplied bitmap, cleared to transparent, with an anti-aliased Graphics on it.
struct PickerLayer {
    PickerLayer(int width, int height);
    PickerLayer(const PickerLayer&) = delete;
    PickerLayer& operator=(const PickerLayer&) = delete;

    Gdiplus::Bitmap bitmap;
    Gdiplus::Graphics graphics;
};

// Draws the whole bitmap into destination with its alpha multiplied by opacity, using g's
// interpolation mode.
void drawWithOpacity(Gdiplus::Graphics& g, Gdiplus::Bitmap& bitmap, const Gdiplus::RectF& destination,
                     float opacity);

// Texts of the picker never wrap and end in an ellipsis when cut; vertically centred.
void setSingleLine(Gdiplus::StringFormat& format, Gdiplus::StringAlignment horizontal);

} // namespace kestrove
