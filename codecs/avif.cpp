// AVIF through libavif with libaom, entirely in memory. Every library object has an
// owner, so each failing path below releases what it created.
#include "codecs/avif.h"

#include <avif/avif.h>
#include <avif/avif_cxx.h>

#include <memory>
#include <string>

#include "codecs/metadata.h"
#include "core/failure.h"

namespace kestrove {
namespace {

constexpr const wchar_t* encodingFailed = L"AVIF encoding failed";
constexpr const wchar_t* damaged = L"This AVIF is damaged, unsupported or too large";

// CICP code points (ISO/IEC 23091-2) written and checked here.
constexpr avifColorPrimaries primariesBt709 = 1;
// Unspecified primaries and transfer go out when a profile is embedded; BT.2020, Display P3, PQ
// and HLG are only compared against on decode, to turn those files away.
constexpr avifColorPrimaries primariesUnspecified = 2;
constexpr avifColorPrimaries primariesBt2020 = 9;
constexpr avifColorPrimaries primariesDisplayP3 = 12;
constexpr avifTransferCharacteristics transferUnspecified = 2;
constexpr avifTransferCharacteristics transferSrgb = 13;
constexpr avifTransferCharacteristics transferPq = 16;
constexpr avifTransferCharacteristics transferHlg = 18;
constexpr avifMatrixCoefficients matrixBt601 = 6;

Failure outOfMemory()
{
    return Failure{L"Not enough memory for this image."};
}

// libavif takes a thread count; a zero or negative request becomes one thread.
int threadsOrOne(int threads)
{
    return threads > 0 ? threads : 1;
}

// Owns the bytes avifEncoderWrite allocates, so they are freed whether the write succeeds, fails
// or the copy out throws.
struct EncoderOutput {
    avifRWData data = AVIF_DATA_EMPTY;
    EncoderOutput() = default;
    EncoderOutput(const EncoderOutput&) = delete;
    EncoderOutput& operator=(const EncoderOutput&) = delete;
    ~EncoderOutput() { avifRWDataFree(&data); }
};

// Builds the message as the given start, the library's text for the result in brackets, then a
// full stop; an out-of-memory result gets the shared memory message instead.
[[noreturn]] void throwAvifFailure(const wchar_t* sentenceStart, avifResult result)
{
    if (result == AVIF_RESULT_OUT_OF_MEMORY)
        throw outOfMemory();
    std::wstring message = sentenceStart;
    message += L" (";
    // Each byte is widened to the wchar_t of the same value, which keeps ASCII text as it was.
    for (const char* text = avifResultToString(result); *text != '\0'; ++text)
        message += static_cast<wchar_t>(static_cast<unsigned char>(*text));
    message += L").";
    throw Failure{message};
}

void check(const wchar_t* sentenceStart, avifResult result)
{
    if (result != AVIF_RESULT_OK)
        throwAvifFailure(sentenceStart, result);
}

} // namespace

std::vector<uint8_t> encodeAvif(const Picture& picture, int quality, bool yuv444, int threads)
{
    avif::ImagePtr image(avifImageCreate(picture.width, picture.height, 8,
                                         yuv444 ? AVIF_PIXEL_FORMAT_YUV444 : AVIF_PIXEL_FORMAT_YUV420));
    if (!image)
        throw outOfMemory();
    // Set before avifImageRGBToYUV, so the conversion below uses full-range BT.601, and stored in
    // the file for decoders.
    image->yuvRange = AVIF_RANGE_FULL;
    image->matrixCoefficients = matrixBt601;
    if (picture.icc.empty()) {
        image->colorPrimaries = primariesBt709;
        image->transferCharacteristics = transferSrgb;
    } else {
        // The stored profile describes the colours, so the code points stay unspecified.
        image->colorPrimaries = primariesUnspecified;
        image->transferCharacteristics = transferUnspecified;
        check(encodingFailed, avifImageSetProfileICC(image.get(), picture.icc.data(), picture.icc.size()));
    }

    avifRGBImage rgb;
    // The defaults take the image's size and depth, so only format, source and stride need
    // setting; width times four matches the picture's packed RGBA rows.
    avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.pixels = const_cast<uint8_t*>(picture.pixels.data()); // only read when converting to YUV
    rgb.rowBytes = picture.width * 4;
    rgb.ignoreAlpha = hasTransparency(picture) ? AVIF_FALSE : AVIF_TRUE; // opaque: no alpha plane
    check(encodingFailed, avifImageRGBToYUV(image.get(), &rgb));

    avif::EncoderPtr encoder(avifEncoderCreate());
    if (!encoder)
        throw outOfMemory();
    encoder->quality = quality;
    // Alpha, when present, is encoded at the top quality whatever the colour quality is.
    encoder->qualityAlpha = 100;
    encoder->speed = 6;
    encoder->autoTiling = AVIF_TRUE;
    encoder->maxThreads = threadsOrOne(threads);

    EncoderOutput output;
    check(encodingFailed, avifEncoderWrite(encoder.get(), image.get(), &output.data));
    // The encoded bytes are copied out before EncoderOutput frees libavif's buffer at the end of
    // the scope.
    return std::vector<uint8_t>(output.data.data, output.data.data + output.data.size);
}

Picture decodeAvif(const std::vector<uint8_t>& file, int threads)
{
    avif::DecoderPtr decoder(avifDecoderCreate());
    if (!decoder)
        throw outOfMemory();
    decoder->maxThreads = threadsOrOne(threads);
    // The library refuses larger pictures itself, before decoding anything.
    decoder->imageSizeLimit = static_cast<uint32_t>(maxImagePixels);
    decoder->imageDimensionLimit = maxImageSide;

    check(damaged, avifDecoderSetIOMemory(decoder.get(), file.data(), file.size()));
    check(damaged, avifDecoderParse(decoder.get()));
    // Parsing alone reports the frame count, so animations are refused before any frame is
    // decoded.
    if (decoder->imageCount > 1)
        throw Failure{L"Animated AVIF isn't supported: only one frame would survive."};
    check(damaged, avifDecoderNextImage(decoder.get()));

    const avifImage& image = *decoder->image;
    if (image.width == 0 || image.height == 0)
        throw Failure{L"The image is damaged or empty."};
    // The decoded size is checked again against the same limits; the product is taken in 64 bits
    // so it cannot wrap before the comparison.
    if (image.width > maxImageSide || image.height > maxImageSide ||
        static_cast<uint64_t>(image.width) * image.height > maxImagePixels)
        throw Failure{L"The image is too large (limit: 100 megapixels, 65,500 pixels per side)."};
    // PQ and HLG are refused because the pixels are reduced to 8-bit RGBA below with no tone
    // mapping.
    if (image.transferCharacteristics == transferPq || image.transferCharacteristics == transferHlg)
        throw Failure{L"HDR AVIF isn't supported yet: its colours and brightness would be wrong."};
    // Wide primaries are refused only when no profile comes with them, since an embedded profile
    // describes the colours.
    if (image.icc.size == 0 &&
        (image.colorPrimaries == primariesBt2020 || image.colorPrimaries == primariesDisplayP3))
        throw Failure{L"Wide-gamut AVIF without a colour profile isn't supported yet."};
    if (image.transformFlags & AVIF_TRANSFORM_CLAP)
        throw Failure{L"AVIF files with a built-in crop aren't supported yet."};

    Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);

    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, &image);
    rgb.depth = 8; // deeper pictures are reduced here
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.alphaPremultiplied = AVIF_FALSE;
    rgb.maxThreads = decoder->maxThreads;
    rgb.pixels = picture.pixels.data();
    rgb.rowBytes = image.width * 4;
    check(damaged, avifImageYUVToRGB(&image, &rgb));

    // A profile is kept only when isRgbIccProfile accepts it; otherwise the picture carries none.
    if (image.icc.size > 0) {
        picture.icc.assign(image.icc.data, image.icc.data + image.icc.size);
        if (!isRgbIccProfile(picture.icc))
            picture.icc.clear();
    }

    // The container's rotation comes first, then its mirror; EXIF inside the file is not read.
    if ((image.transformFlags & AVIF_TRANSFORM_IROT) && (image.irot.angle & 3) != 0) {
        // angle & 3 counts quarter turns; for example angle 1 picks orientation 8 for
        // applyOrientation to apply to the pixels. Index 0 is never used here, as the guard above
        // needs a non-zero angle.
        static constexpr int32_t orientationForAngle[4] = {1, 8, 3, 6}; // angles count anti-clockwise
        picture.orientation = orientationForAngle[image.irot.angle & 3];
        applyOrientation(picture);
    }
    if (image.transformFlags & AVIF_TRANSFORM_IMIR) {
        // The mirror is applied after the rotation, so it acts on the already turned pixels.
        picture.orientation = image.imir.axis == 1 ? 2 : 4; // axis 1: left and right exchanged
        applyOrientation(picture);
    }
    return picture;
}

} // namespace kestrove
