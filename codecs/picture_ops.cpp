// Turning a picture upright and dealing with its transparency: plain pixel loops over
// whole 4-byte pixels, sized for pictures of up to 100 megapixels.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

#include "codecs/picture.h"

namespace kestrove {

namespace {

inline void copyPixel(uint8_t* to, const uint8_t* from) { std::memcpy(to, from, 4); }

// Orientations 2 to 4 keep the sides: each destination row comes from one source row.
void flipOrMirror(const Picture& picture, int o, uint8_t* out)
{
    const size_t w = picture.width, h = picture.height, stride = w * 4;
    const uint8_t* in = picture.pixels.data();
    for (size_t y = 0; y < h; ++y) {
        const uint8_t* from = in + (o == 2 ? y : h - 1 - y) * stride;
        uint8_t* to = out + y * stride;
        if (o == 4) {
            std::memcpy(to, from, stride);
        } else {
            for (size_t x = 0; x < w; ++x)
                copyPixel(to + x * 4, from + (w - 1 - x) * 4);
        }
    }
}

// Orientations 5 to 8 swap the sides. Destination row y reads source column y (or its
// mirror), so the walk goes by square tiles: within one tile the source rows it touches
// stay in the cache while their pixels are used.
void transpose(const Picture& picture, int o, uint8_t* out)
{
    constexpr size_t tile = 64;
    const size_t w = picture.width, h = picture.height;
    const size_t outWidth = h, outHeight = w;
    const uint8_t* in = picture.pixels.data();
    const bool columnForward = o == 5 || o == 6; // source column y, else W-1-y
    const bool rowForward = o == 5 || o == 8;    // source row x, else H-1-x
    for (size_t ty = 0; ty < outHeight; ty += tile) {
        const size_t yEnd = std::min(ty + tile, outHeight);
        for (size_t tx = 0; tx < outWidth; tx += tile) {
            const size_t xEnd = std::min(tx + tile, outWidth);
            for (size_t y = ty; y < yEnd; ++y) {
                const size_t column = columnForward ? y : w - 1 - y;
                uint8_t* to = out + (y * outWidth + tx) * 4;
                for (size_t x = tx; x < xEnd; ++x, to += 4) {
                    const size_t row = rowForward ? x : h - 1 - x;
                    copyPixel(to, in + (row * w + column) * 4);
                }
            }
        }
    }
}

} // namespace

void applyOrientation(Picture& picture)
{
    const int32_t o = picture.orientation;
    picture.orientation = 1;
    if (o < 2 || o > 8)
        return;

    std::vector<uint8_t> turned(picture.pixels.size());
    if (o <= 4) {
        flipOrMirror(picture, o, turned.data());
    } else {
        transpose(picture, o, turned.data());
        std::swap(picture.width, picture.height);
        std::swap(picture.dpiX, picture.dpiY);
    }
    picture.pixels = std::move(turned);
}

bool hasTransparency(const Picture& picture)
{
    const uint8_t* p = picture.pixels.data();
    const size_t count = picture.pixels.size() / 4;
    // Blocks of pixels are tested without a branch per pixel; the first block holding a
    // translucent pixel ends the search.
    constexpr size_t block = 64;
    size_t i = 0;
    for (; i + block <= count; i += block) {
        uint8_t all = 255;
        for (size_t k = 0; k < block; ++k)
            all &= p[(i + k) * 4 + 3];
        if (all != 255)
            return true;
    }
    for (; i < count; ++i)
        if (p[i * 4 + 3] != 255)
            return true;
    return false;
}

void flattenOnWhite(Picture& picture)
{
    uint8_t* p = picture.pixels.data();
    const size_t count = picture.pixels.size() / 4;
    for (size_t i = 0; i < count; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 255)
            continue;
        // Over white, rounded to nearest: c·a + 255·(255−a) lies in 0..65025.
        const unsigned white = 255 * (255 - a) + 127;
        p[0] = static_cast<uint8_t>((p[0] * a + white) / 255);
        p[1] = static_cast<uint8_t>((p[1] * a + white) / 255);
        p[2] = static_cast<uint8_t>((p[2] * a + white) / 255);
        p[3] = 255;
    }
}

} // namespace kestrove
