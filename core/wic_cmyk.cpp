/*
 * Recognises CMYK sources and sets up their conversion to sRGB BGRA. isCmykSource trusts the pixel
 * format first and falls back to the JPEG frame header. cmykToSrgb chains each setup step so the
 * first failure skips the rest, and it returns all three objects together so the contexts outlive
 * the transform.
 */
#include "core/wic_cmyk.h"

#include "codecs/metadata.h"
#include "core/failure.h"

namespace kestrove {

bool isCmykSource(Format format, const GUID& pixelFormat, const std::vector<uint8_t>& file)
{
    if (IsEqualGUID(pixelFormat, GUID_WICPixelFormat32bppCMYK) ||
        IsEqualGUID(pixelFormat, GUID_WICPixelFormat64bppCMYK) ||
        IsEqualGUID(pixelFormat, GUID_WICPixelFormat40bppCMYKAlpha) ||
        IsEqualGUID(pixelFormat, GUID_WICPixelFormat80bppCMYKAlpha))
        return true;
    // Some JPEG decoders report a converted format for Adobe CMYK files; the frame
    // header tells the truth.
    JpegFrame header;
    return format == Format::jpg && readJpegFrame(file.data(), file.size(), header) && header.components == 4;
}

CmykToSrgb cmykToSrgb(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame)
{
    CmykToSrgb result;
    UINT contexts = 0;
    bool ready = SUCCEEDED(factory->CreateColorContext(result.sourceContext.put())) &&
                 SUCCEEDED(factory->CreateColorContext(result.srgbContext.put()));
    if (ready) {
        IWICColorContext* source = result.sourceContext.get();
        // Fills sourceContext with the frame's first embedded colour context; a frame with none
        // leaves contexts at 0 and fails.
        ready = SUCCEEDED(frame->GetColorContexts(1, &source, &contexts)) && contexts >= 1;
    }
    // 1 is the EXIF colour-space value for sRGB, the destination context.
    ready = ready && SUCCEEDED(result.srgbContext->InitializeFromExifColorSpace(1)) &&
            SUCCEEDED(factory->CreateColorTransformer(result.transform.put())) &&
            SUCCEEDED(result.transform->Initialize(frame, result.sourceContext.get(), result.srgbContext.get(),
                                                   GUID_WICPixelFormat32bppBGRA));
    // Every setup failure ends in the same sentence, whichever step failed.
    if (!ready) throw Failure{L"This CMYK image couldn't be colour-managed. Export it as RGB, then try again."};
    return result;
}

} // namespace kestrove
