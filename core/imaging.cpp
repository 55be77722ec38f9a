// Decoding of PNG, JPG, TIFF, BMP, ICO, GIF and HEIC through Windows Imaging Component.
#include "core/imaging.h"

#include <wincodec.h>

#include <algorithm>
#include <utility>

#include "codecs/metadata.h"
#include "core/com_ptr.h"
#include "core/failure.h"
#include "core/imaging_rules.h"
#include "core/wic_check.h"
#include "core/wic_cmyk.h"
#include "core/wic_factory.h"

namespace kestrove {
namespace {

// Interface identifier handed to QueryInterface in bitsPerPixel to reach the pixel-format
// information interface from a component info object.
const IID pixelFormatInfoInterface = {0xE8EDA601, 0x3D48, 0x431A, {0xAB, 0x44, 0x69, 0x05, 0x9B, 0xE8, 0x8B, 0xBE}};

[[noreturn]] void refuse(const std::wstring& message)
{
    throw Failure{message};
}

// For Format::gif this reads "This GIF is damaged, incomplete or unsupported."; an unknown format
// shows as "?".
std::wstring damagedMessage(Format format)
{
    return std::wstring(L"This ") + formatName(format) + L" is damaged, incomplete or unsupported.";
}

// 0 when the format can't be looked up.
UINT bitsPerPixel(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame)
{
    WICPixelFormatGUID pixelFormat;
    ComPtr<IWICComponentInfo> info;
    ComPtr<IWICPixelFormatInfo> formatInfo;
    UINT bits = 0;
    // The calls run left to right and stop at the first failure, which returns 0; each later call
    // needs the object the previous one filled.
    if (FAILED(frame->GetPixelFormat(&pixelFormat)) || FAILED(factory->CreateComponentInfo(pixelFormat, info.put())) ||
        FAILED(info->QueryInterface(pixelFormatInfoInterface, formatInfo.putVoid())) ||
        FAILED(formatInfo->GetBitsPerPixel(&bits)))
        return 0;
    return bits;
}

UINT largestIcoFrame(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, UINT count)
{
    // chosen starts at frame 0, so when every frame fails to load or scores 0 the first frame is
    // decoded; the strict comparison keeps the earlier frame on equal scores.
    UINT chosen = 0;
    uint64_t best = 0;
    for (UINT i = 0; i < count && i < maxIcoFramesScanned; ++i) {
        ComPtr<IWICBitmapFrameDecode> frame;
        UINT width = 0, height = 0;
        if (FAILED(decoder->GetFrame(i, frame.put())) || FAILED(frame->GetSize(&width, &height))) continue;
        // For example, a 256 by 256 frame at 32 bits scores 65,536,032 and beats a 48 by 48 frame
        // at 32 bits scoring 2,304,032.
        const uint64_t score = icoFrameScore(width, height, bitsPerPixel(factory, frame.get()));
        if (score > best) {
            best = score;
            chosen = i;
        }
    }
    return chosen;
}

UINT chooseFrame(IWICImagingFactory* factory, IWICBitmapDecoder* decoder, Format format, UINT count)
{
    switch (format) {
    case Format::gif:
        // Frame counts other than one are refused rather than silently dropping frames; formats
        // besides ICO take frame 0.
        if (count != 1) refuse(L"Animated GIF isn't supported: only one frame would survive.");
        return 0;
    case Format::tiff:
        if (count != 1) refuse(L"Multi-page TIFF isn't supported yet: only one page would survive.");
        return 0;
    case Format::ico:
        return largestIcoFrame(factory, decoder, count);
    default:
        return 0;
    }
}

// Converts whatever the frame delivers to 32bpp BGRA without dithering or a palette, so copyPixels
// always receives four bytes per pixel.
ComPtr<IWICFormatConverter> toStraightBgra(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame)
{
    ComPtr<IWICFormatConverter> converter;
    checkHr(factory->CreateFormatConverter(converter.put()), L"pixel converter");
    checkHr(converter->Initialize(frame, GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                  WICBitmapPaletteTypeCustom),
            L"pixel format");
    return converter;
}

// Banded, so that the decoder's working memory stays small for huge pictures.
void copyPixels(IWICBitmapSource* source, Picture& picture, const std::wstring& damaged)
{
    const uint32_t width = picture.width, height = picture.height;
    const UINT stride = width * 4;
    // The buffer is sized once for the whole picture; each band is written at its row offset, y
    // times stride.
    picture.pixels.resize(size_t(stride) * height);
    const uint32_t band = rowsPerBand(width, height);
    for (uint32_t y = 0; y < height; y += band) {
        // The last band may be shorter: 1000 rows in bands of 300 end with a band of 100.
        const uint32_t rows = std::min(band, height - y);
        const WICRect rect{0, INT(y), INT(width), INT(rows)};
        if (FAILED(source->CopyPixels(&rect, stride, rows * stride, picture.pixels.data() + size_t(y) * stride)))
            refuse(damaged);
    }
    // Swapping bytes 0 and 2 of each pixel turns the blue-first order of the copy into red-first
    // order in the Picture.
    for (size_t i = 0; i < picture.pixels.size(); i += 4) std::swap(picture.pixels[i], picture.pixels[i + 2]);
}

void readResolution(IWICBitmapFrameDecode* frame, Picture& picture)
{
    double dpiX = 0, dpiY = 0;
    // Only positive values on both axes are taken; otherwise the Picture keeps its own defaults.
    if (SUCCEEDED(frame->GetResolution(&dpiX, &dpiY)) && dpiX > 0 && dpiY > 0) {
        picture.dpiX = roundedDpi(dpiX);
        picture.dpiY = roundedDpi(dpiY);
    }
}

// What the imaging service doesn't hand over is read from the file itself.
void readFileMetadata(Format format, const std::vector<uint8_t>& file, Picture& picture, bool cmyk)
{
    // A CMYK source ends up in sRGB, so its own profile no longer describes the pixels.
    if (!cmyk) {
        picture.icc = extractIccProfile(format, file.data(), file.size());
        // A profile that isRgbIccProfile rejects is dropped rather than attached to RGB pixels.
        if (!isRgbIccProfile(picture.icc)) picture.icc.clear();
    }
    picture.orientation = readOrientation(format, file.data(), file.size());
}

} // namespace

Picture decodeWithWic(Format format, const std::vector<uint8_t>& file, std::wstring& notes)
{
    // Runs before the factory and stream exist, so an oversized PNG is refused from its header
    // without any decoder work.
    if (format == Format::png) precheckPngHeader(file);

    ComPtr<IWICImagingFactory> factory = createWicFactory();
    ComPtr<IWICStream> stream;
    checkHr(factory->CreateStream(stream.put()), L"input stream");
    // The service only reads through the stream; the bytes are not copied.
    checkHr(stream->InitializeFromMemory(const_cast<BYTE*>(file.data()), DWORD(file.size())), L"input memory");

    const std::wstring damaged = damagedMessage(format);
    ComPtr<IWICBitmapDecoder> decoder;
    // Any decoder failure is reported as damage, except for HEIC, where a failure is explained as
    // the missing Windows extension.
    if (FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.put()))) {
        if (format == Format::heic)
            refuse(L"Windows can't read HEIC yet. Install \"HEIF Image Extensions\" from the Microsoft Store, "
                   L"then try again.");
        refuse(damaged);
    }
    UINT count = 0;
    if (FAILED(decoder->GetFrameCount(&count)) || count == 0) refuse(damaged);

    const UINT index = chooseFrame(factory.get(), decoder.get(), format, count);
    ComPtr<IWICBitmapFrameDecode> frame;
    Picture picture;
    if (FAILED(decoder->GetFrame(index, frame.put())) || FAILED(frame->GetSize(&picture.width, &picture.height)))
        refuse(damaged);
    // Checked before copyPixels allocates width times height times four bytes.
    checkPictureSize(picture.width, picture.height);

    WICPixelFormatGUID pixelFormat;
    if (FAILED(frame->GetPixelFormat(&pixelFormat))) refuse(damaged);
    // notes is written only on the CMYK path; on the other path the caller's text is left as it
    // was.
    const bool cmyk = isCmykSource(format, pixelFormat, file);
    if (cmyk) {
        CmykToSrgb toSrgb = cmykToSrgb(factory.get(), frame.get());
        copyPixels(toSrgb.transform.get(), picture, damaged);
        notes = L"Converted from CMYK to sRGB.";
    } else {
        ComPtr<IWICFormatConverter> converter = toStraightBgra(factory.get(), frame.get());
        copyPixels(converter.get(), picture, damaged);
    }
    readResolution(frame.get(), picture);
    readFileMetadata(format, file, picture, cmyk);
    return picture;
}

} // namespace kestrove
