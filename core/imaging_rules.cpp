/*
 * Holds the Windows-free checks and arithmetic used while decoding, each a plain function of its
 * arguments that either returns a number or throws Failure.
 */
#include "core/imaging_rules.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "codecs/picture.h"
#include "core/failure.h"

namespace kestrove {
namespace {

uint32_t bigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace

void checkPictureSize(uint32_t width, uint32_t height)
{
    if (width == 0 || height == 0) throw Failure{L"The image is damaged or empty."};
    if (width > maxImageSide || height > maxImageSide || uint64_t(width) * height > maxImagePixels)
        throw Failure{L"The image is too large (limit: 100 megapixels, 65,500 pixels per side)."};
}

void precheckPngHeader(const std::vector<uint8_t>& file)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes bytes 0 to 7, the IHDR chunk type bytes 12 to 15, and its width and
    // height the big-endian words at 16 and 20, so 24 bytes are needed.
    if (file.size() < 24 || std::memcmp(file.data(), signature, 8) != 0 ||
        std::memcmp(file.data() + 12, "IHDR", 4) != 0)
        return;
    checkPictureSize(bigEndian32(file.data() + 16), bigEndian32(file.data() + 20));
}

uint32_t rowsPerBand(uint32_t width, uint32_t height)
{
    const uint64_t stride = uint64_t(width) * 4;
    // For width 4096 the stride is 16,384 bytes, giving 512 rows per band.
    const uint64_t rows = stride == 0 ? height : wicBandBytes / stride;
    return uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(rows, height)));
}

double roundedDpi(double dpi)
{
    return std::floor(dpi + 0.5);
}

} // namespace kestrove
