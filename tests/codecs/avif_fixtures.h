/*
 * Builds AVIF files in memory from a Picture, with chosen colour code points, profile, frame count
 * and transforms, and parses a file back into the properties it declares. makeAvif converts packed
 * RGBA pixels into an 8-bit full-range 4:4:4 image, sets the requested transform flags, and
 * encodes either one still image or a sequence of identical frames. declarationOf runs only
 * libavif's parse step, so it reports what the headers state without decoding a frame. Both throw
 * std::runtime_error with libavif's result text on any failure.
 */
#pragma once
// AVIF files made directly with libavif, for decoder cases the encoder bridge never
// writes (rotation, mirroring, crops, HDR and wide-gamut code points, sequences), and a
// reader of what a file declares.
#include <avif/avif.h>
#include <avif/avif_cxx.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "codecs/picture.h"

namespace kestrove::testing {

// Options for one generated file. The defaults give a single plain frame with the same code points
// the encoder tests expect, and no profile, crop or transform. picture must point to a picture
// that stays alive for the makeAvif call.
struct AvifFixture {
    const Picture* picture = nullptr;
    int frames = 1;
    avifColorPrimaries primaries = 1;
    avifTransferCharacteristics transfer = 13;
    std::vector<uint8_t> icc = {};
    bool crop = false;
    int rotation = -1; // irot angle, -1 for none
    int mirror = -1;   // imir axis, -1 for none
};

// Turns any libavif result other than OK into an exception whose text is libavif's own
// description, so a fixture failure stops the test with a readable reason.
inline void avifOrThrow(avifResult result)
{
    if (result != AVIF_RESULT_OK)
        throw std::runtime_error(avifResultToString(result));
}

inline std::vector<uint8_t> makeAvif(const AvifFixture& fixture)
{
    const Picture& picture = *fixture.picture;
    // picture.pixels is read as tightly packed RGBA: four bytes per pixel, with rows width * 4
    // bytes apart.
    avif::ImagePtr image(avifImageCreate(picture.width, picture.height, 8, AVIF_PIXEL_FORMAT_YUV444));
    image->yuvRange = AVIF_RANGE_FULL;
    image->colorPrimaries = fixture.primaries;
    image->transferCharacteristics = fixture.transfer;
    image->matrixCoefficients = 6;
    if (!fixture.icc.empty())
        avifOrThrow(avifImageSetProfileICC(image.get(), fixture.icc.data(), fixture.icc.size()));
    avifRGBImage rgb;
    avifRGBImageSetDefaults(&rgb, image.get());
    rgb.format = AVIF_RGB_FORMAT_RGBA;
    rgb.pixels = const_cast<uint8_t*>(picture.pixels.data());
    rgb.rowBytes = picture.width * 4;
    avifOrThrow(avifImageRGBToYUV(image.get(), &rgb));
    if (fixture.crop) {
        image->transformFlags |= AVIF_TRANSFORM_CLAP;
        // The clean aperture covers the whole picture with zero offset, so the file declares a
        // crop even though no pixel would be removed.
        image->clap = {picture.width, 1, picture.height, 1, 0, 1, 0, 1};
    }
    if (fixture.rotation >= 0) {
        image->transformFlags |= AVIF_TRANSFORM_IROT;
        image->irot.angle = static_cast<uint8_t>(fixture.rotation);
    }
    if (fixture.mirror >= 0) {
        image->transformFlags |= AVIF_TRANSFORM_IMIR;
        image->imir.axis = static_cast<uint8_t>(fixture.mirror);
    }

    avif::EncoderPtr encoder(avifEncoderCreate());
    // The highest quality with the fastest speed keeps decoded pixels close to the source while
    // keeping fixture creation quick.
    encoder->quality = 100;
    encoder->speed = 10;
    avifRWData output = AVIF_DATA_EMPTY;
    if (fixture.frames == 1) {
        avifOrThrow(avifEncoderWrite(encoder.get(), image.get(), &output));
    } else {
        // The same image is added frames times, each with a duration of one timescale unit.
        // avifEncoderFinish then writes the whole sequence.
        for (int i = 0; i < fixture.frames; ++i)
            avifOrThrow(avifEncoderAddImage(encoder.get(), image.get(), 1, AVIF_ADD_IMAGE_FLAG_NONE));
        avifOrThrow(avifEncoderFinish(encoder.get(), &output));
    }
    // The bytes are copied out before avifRWDataFree releases libavif's buffer, so the returned
    // vector owns its data.
    std::vector<uint8_t> bytes(output.data, output.data + output.size);
    avifRWDataFree(&output);
    return bytes;
}

// What a file declares, as libavif parses it (no pixels).
struct AvifDeclaration {
    uint32_t imageCount = 0;
    bool alpha = false;
    avifPixelFormat yuvFormat = AVIF_PIXEL_FORMAT_NONE;
    int primaries = -1, transfer = -1, matrix = -1;
    bool fullRange = false;
    std::vector<uint8_t> icc;
};

inline AvifDeclaration declarationOf(const std::vector<uint8_t>& file)
{
    avif::DecoderPtr decoder(avifDecoderCreate());
    avifOrThrow(avifDecoderSetIOMemory(decoder.get(), file.data(), file.size()));
    // Parsing reads the container and headers without decoding a frame, so image holds declared
    // properties only.
    avifOrThrow(avifDecoderParse(decoder.get()));
    const avifImage& image = *decoder->image;
    AvifDeclaration declaration;
    declaration.imageCount = static_cast<uint32_t>(decoder->imageCount);
    // Alpha presence is taken from the decoder rather than from the parsed image.
    declaration.alpha = decoder->alphaPresent;
    declaration.yuvFormat = image.yuvFormat;
    declaration.primaries = image.colorPrimaries;
    declaration.transfer = image.transferCharacteristics;
    declaration.matrix = image.matrixCoefficients;
    declaration.fullRange = image.yuvRange == AVIF_RANGE_FULL;
    declaration.icc.assign(image.icc.data, image.icc.data + image.icc.size);
    return declaration;
}

} // namespace kestrove::testing
