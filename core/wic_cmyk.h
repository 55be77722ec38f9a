#pragma once
// CMYK sources: recognised by pixel format (or a four-component JPEG frame) and
// colour-managed to sRGB through the source's own colour context.
#include <cstdint>
#include <vector>

#include <wincodec.h>

#include "core/com_ptr.h"
#include "core/formats.h"

namespace kestrove {

bool isCmykSource(Format format, const GUID& pixelFormat, const std::vector<uint8_t>& file);

// Everything the transform reads from stays owned here until the pixels are copied.
struct CmykToSrgb {
    ComPtr<IWICColorContext> sourceContext;
    ComPtr<IWICColorContext> srgbContext;
    ComPtr<IWICColorTransform> transform;
};

// A transform that yields 32-bit BGRA sRGB pixels of the frame. Throws the CMYK
// sentence when any step of it can't be set up, including a frame with no colour context.
CmykToSrgb cmykToSrgb(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame);

} // namespace kestrove
