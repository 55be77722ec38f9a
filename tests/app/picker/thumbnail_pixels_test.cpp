// The shell thumbnail's pixels: rows turned top-down, and alpha added when there is none.
#include <gtest/gtest.h>

#include <vector>

#include "app/picker/thumbnail_pixels.h"

using namespace kestrove;

namespace {

// A 3 × 2 DIB with a padded stride; pixel (x, y) of the picture as seen on screen is
// B = 10x + y, G = 100, R = 200, and the given alpha.
std::vector<uint8_t> dib(bool bottomUp, uint8_t alpha, int32_t stride)
{
    std::vector<uint8_t> bits(static_cast<size_t>(stride) * 2, 0xEE);
    for (int32_t y = 0; y < 2; ++y) {
        const int32_t row = bottomUp ? 1 - y : y;
        for (int32_t x = 0; x < 3; ++x) {
            uint8_t* p = &bits[static_cast<size_t>(row * stride + x * 4)];
            p[0] = static_cast<uint8_t>(10 * x + y);
            p[1] = 100;
            p[2] = 200;
            p[3] = alpha;
        }
    }
    return bits;
}

} // namespace

TEST(ThumbnailPixels, RowsArriveTopDownAndAlphaIsKeptOrAdded)
{
    struct Case {
        bool bottomUp;
        uint8_t alpha;
        uint8_t expectedAlpha;
    };
    for (const Case& c : {Case{false, 0x80, 0x80}, Case{true, 0x80, 0x80}, Case{false, 0, 255}, Case{true, 0, 255}}) {
        const int32_t stride = 16;
        const std::vector<uint8_t> bits = dib(c.bottomUp, c.alpha, stride);
        const DibPixels source{bits.data(), stride, 3, 2, c.bottomUp ? 2 : -2};
        std::vector<uint8_t> out(3 * 4 * 2 + 4, 0x55); // one spare pixel after the last row
        copyThumbnailPixels(source, out.data(), 12);
        for (int32_t y = 0; y < 2; ++y)
            for (int32_t x = 0; x < 3; ++x) {
                const uint8_t* p = &out[static_cast<size_t>(y * 12 + x * 4)];
                EXPECT_EQ(p[0], 10 * x + y) << c.bottomUp << " " << x << "," << y;
                EXPECT_EQ(p[1], 100);
                EXPECT_EQ(p[2], 200);
                EXPECT_EQ(p[3], c.expectedAlpha);
            }
        EXPECT_EQ(out[24], 0x55); // the stride padding of the source is not copied
    }
}

TEST(ThumbnailPixels, OnePixelWithAlphaKeepsEveryOtherPixelTransparent)
{
    std::vector<uint8_t> bits(2 * 4, 0);
    bits[7] = 1; // the second pixel's alpha
    const DibPixels source{bits.data(), 8, 2, 1, -1};
    std::vector<uint8_t> out(8, 0x55);
    copyThumbnailPixels(source, out.data(), 8);
    EXPECT_EQ(out[3], 0);
    EXPECT_EQ(out[7], 1);
}

TEST(ThumbnailPixels, AnEmptyOnePixelThumbnailBecomesOpaqueBlack)
{
    // What the shell gives for a file it has no picture of on some systems.
    const uint8_t bits[4] = {0, 0, 0, 0};
    uint8_t out[4] = {9, 9, 9, 9};
    copyThumbnailPixels({bits, 4, 1, 1, -1}, out, 4);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[3], 255);
}
