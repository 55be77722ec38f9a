/*
 * Copies a 32-bit DIB thumbnail into a caller's buffer row by row and flips bottom-up rows so the
 * output is top-down. hasAnyAlpha scans the whole source first. If every alpha byte is zero, each
 * copied pixel's alpha is then set to 255.
 */
#include "app/picker/thumbnail_pixels.h"

#include <cstring>

namespace kestrove {

namespace {

const uint8_t* sourceRow(const DibPixels& source, int32_t row)
{
    // The row index is widened to ptrdiff_t before the multiply, so the offset is not computed in
    // 32 bits.
    return source.bits + static_cast<ptrdiff_t>(row) * source.stride;
}

bool hasAnyAlpha(const DibPixels& source)
{
    for (int32_t y = 0; y < source.height; ++y) {
        const uint8_t* row = sourceRow(source, y);
        for (int32_t x = 0; x < source.width; ++x)
            if (row[x * 4 + 3] != 0) return true;
    }
    return false;
}

} // namespace

void copyThumbnailPixels(const DibPixels& source, uint8_t* destination, int32_t destinationStride)
{
    const bool opaque = !hasAnyAlpha(source);
    const bool topDown = source.headerHeight <= 0;
    const size_t rowBytes = static_cast<size_t>(source.width) * 4;
    for (int32_t y = 0; y < source.height; ++y) {
        uint8_t* out = destination + static_cast<ptrdiff_t>(y) * destinationStride;
        // For bottom-up rows, with height 3, output rows 0, 1 and 2 read source rows 2, 1 and 0.
        std::memcpy(out, sourceRow(source, topDown ? y : source.height - 1 - y), rowBytes);
        if (opaque)
            for (int32_t x = 0; x < source.width; ++x) out[x * 4 + 3] = 255;
    }
}

} // namespace kestrove
