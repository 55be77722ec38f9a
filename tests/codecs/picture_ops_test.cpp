/*
 * Tests the picture operations against expectations worked out independently of them.
 * applyOrientation is checked pixel by pixel against the EXIF mapping in sourceOf. hasTransparency
 * is checked at the opaque boundary. flattenOnWhite is checked against a rounding formula for
 * every colour at every alpha. resampleArea is checked against referenceResample, a direct area
 * average done in doubles. Pictures are tightly packed RGBA, row by row. The numbered helper
 * stores each pixel's column and row in R and G, so a pixel that lands in the wrong place shows up
 * in the comparison.
 */
#include "codecs/picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

namespace kestrove {
namespace {

// Every pixel different: R = column, G = row, B = 100 + index, A = 200 + index.
Picture numbered(uint32_t width, uint32_t height)
{
    // R and G hold x and y cut to 8 bits, so they name the pixel only while width and height stay
    // at or below 256; the 130x67 size used below fits.
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // The index is cut to 8 bits, so B and A repeat once a picture has more than 256
            // pixels; only R and G stay unique.
            const auto index = static_cast<uint8_t>(y * width + x);
            picture.pixels.insert(picture.pixels.end(),
                                  {uint8_t(x), uint8_t(y), uint8_t(100 + index), uint8_t(200 + index)});
        }
    return picture;
}

// The source pixel (column, row) that an upright pixel (x, y) shows, straight from the
// EXIF meaning of each orientation.
std::pair<uint32_t, uint32_t> sourceOf(int o, uint32_t x, uint32_t y, uint32_t w, uint32_t h)
{
    // Maps a position in the upright result back to the source for sizes w x h. For 5 to 8 the
    // result is h wide and w high. Example with a 3x2 source and orientation 6: upright (0, 0)
    // reads source (0, 1), the bottom-left pixel. Orientation 1 and every value outside 2 to 8 map
    // each pixel to itself.
    switch (o) {
    case 2: return {w - 1 - x, y};
    case 3: return {w - 1 - x, h - 1 - y};
    case 4: return {x, h - 1 - y};
    case 5: return {y, x};
    case 6: return {y, h - 1 - x};
    case 7: return {w - 1 - y, h - 1 - x};
    case 8: return {w - 1 - y, x};
    default: return {x, y};
    }
}

TEST(ApplyOrientation, EveryOrientationOnAsymmetricPictures)
{
    // Sizes cover wide, tall, single-row, single-column and single-pixel pictures, plus one larger
    // uneven size, so a swapped width and height cannot go unnoticed.
    const std::pair<uint32_t, uint32_t> sizes[] = {{3, 2}, {2, 3}, {1, 5}, {5, 1}, {1, 1}, {7, 5}, {130, 67}};
    for (auto [w, h] : sizes)
        for (int o = 2; o <= 8; ++o) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " orientation " + std::to_string(o));
            const Picture source = numbered(w, h);
            // Keeps an unchanged copy, because applyOrientation works in place.
            Picture picture = source;
            picture.orientation = o;
            // The two resolutions differ so that an exchange is visible, and the profile bytes
            // must come through untouched.
            picture.dpiX = 300;
            picture.dpiY = 72;
            picture.icc = {1, 2, 3};
            applyOrientation(picture);
            // Orientations 5 to 8 transpose the picture, so width with height and dpiX with dpiY
            // must trade places.
            const bool swaps = o >= 5;
            EXPECT_EQ(picture.orientation, 1);
            EXPECT_EQ(picture.width, swaps ? h : w);
            EXPECT_EQ(picture.height, swaps ? w : h);
            EXPECT_EQ(picture.dpiX, swaps ? 72 : 300);
            EXPECT_EQ(picture.dpiY, swaps ? 300 : 72);
            EXPECT_EQ(picture.icc, (std::vector<uint8_t>{1, 2, 3}));
            ASSERT_EQ(picture.pixels.size(), source.pixels.size());
            // Counts mismatching bytes instead of asserting on each one, so a wrong picture gives
            // one failure rather than thousands.
            int wrong = 0;
            for (uint32_t y = 0; y < picture.height; ++y)
                for (uint32_t x = 0; x < picture.width; ++x) {
                    // The result is indexed by its new width, and the source by its original width
                    // w.
                    const auto [sx, sy] = sourceOf(o, x, y, w, h);
                    for (int k = 0; k < 4; ++k)
                        wrong += picture.pixels[(size_t(y) * picture.width + x) * 4 + k] !=
                                 source.pixels[(size_t(sy) * w + sx) * 4 + k];
                }
            EXPECT_EQ(wrong, 0);
        }
}

TEST(ApplyOrientation, CornersOfAThreeByTwoPictureTurned)
{
    // Source 3x2: pixel (x, y) has R = x and G = y.
    struct Case {
        int orientation;
        std::pair<int, int> topLeft, topRight; // source (x, y) found there
    };
    // Only orientations 6 and 8 are used, because both turn the 3x2 source into a 2x3 result whose
    // first row can be checked by hand.
    const Case cases[] = {
        {6, {0, 1}, {0, 0}}, // clockwise: bottom-left comes to the top-left
        {8, {2, 0}, {2, 1}}, // counter-clockwise: top-right comes to the top-left
    };
    for (const auto& c : cases) {
        Picture picture = numbered(3, 2);
        picture.orientation = c.orientation;
        applyOrientation(picture);
        ASSERT_EQ(picture.width, 2u);
        ASSERT_EQ(picture.height, 3u);
        // Bytes 0 and 1 are R and G of the top-left pixel. Bytes 4 and 5 belong to the pixel at x
        // = 1, the top-right one, since the result is 2 wide.
        EXPECT_EQ(std::make_pair(int(picture.pixels[0]), int(picture.pixels[1])), c.topLeft);
        EXPECT_EQ(std::make_pair(int(picture.pixels[4]), int(picture.pixels[5])), c.topRight);
    }
}

TEST(ApplyOrientation, OtherValuesLeaveThePictureAsItIs)
{
    // Values outside 2 to 8, and 1 itself, must only reset orientation to 1 and leave pixels, size
    // and resolution alone.
    for (int o : {1, 0, 9, -1, 1000}) {
        Picture picture = numbered(3, 2);
        picture.orientation = o;
        picture.dpiX = 300;
        picture.dpiY = 72;
        applyOrientation(picture);
        EXPECT_EQ(picture.orientation, 1);
        EXPECT_EQ(picture.width, 3u);
        EXPECT_EQ(picture.height, 2u);
        EXPECT_EQ(picture.pixels, numbered(3, 2).pixels);
        EXPECT_EQ(picture.dpiX, 300);
        EXPECT_EQ(picture.dpiY, 72);
    }
}

Picture singlePixels(std::vector<uint8_t> pixels)
{
    Picture picture;
    // Builds a one-row picture; a byte count that is not a multiple of 4 drops its trailing bytes
    // from the width.
    picture.width = static_cast<uint32_t>(pixels.size() / 4);
    picture.height = 1;
    picture.pixels = std::move(pixels);
    return picture;
}

TEST(HasTransparency, OnlyAnAlphaBelowOpaqueCounts)
{
    struct Case {
        const char* name;
        uint32_t count;          // pixels, all opaque
        int translucentAt;       // index of a pixel with alpha 254, or -1
        bool expected;
    };
    // 254 is the highest alpha that must count as transparent. It is placed first, inside the run
    // and at the last of 1000 pixels, so every position a scan might handle differently is
    // covered.
    const Case cases[] = {
        {"empty", 0, -1, false},
        {"opaque", 1000, -1, false},
        {"one pixel at 254, first", 1000, 0, true},
        {"one pixel at 254, in the tail after whole blocks", 1000, 999, true},
        {"one pixel at 254, inside a block", 1000, 200, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every byte starts at zero and only the alpha bytes are raised to 255, so colour never
        // affects the answer.
        std::vector<uint8_t> pixels(size_t(c.count) * 4, 0);
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        if (c.translucentAt >= 0)
            pixels[size_t(c.translucentAt) * 4 + 3] = 254;
        EXPECT_EQ(hasTransparency(singlePixels(pixels)), c.expected);
    }
}

TEST(FlattenOnWhite, CompositesOverWhiteRoundedToNearest)
{
    struct Case {
        std::vector<uint8_t> before, after;
    };
    // Worked example: {100, 50, 0, 200} gives R = (100·200 + 255·55 + 127) / 255 = 34152 / 255 =
    // 133 by integer division. {0, 0, 0, 128} gives (255·127 + 127) / 255 = 127.
    const Case cases[] = {
        {{10, 200, 30, 0}, {255, 255, 255, 255}},
        {{0, 0, 0, 128}, {127, 127, 127, 255}},
        {{255, 255, 255, 1}, {255, 255, 255, 255}},
        {{255, 0, 255, 77}, {255, 178, 255, 255}},
        {{12, 34, 56, 255}, {12, 34, 56, 255}},
        {{100, 50, 0, 200}, {133, 94, 55, 255}},
    };
    for (const auto& c : cases) {
        Picture picture = singlePixels(c.before);
        flattenOnWhite(picture);
        EXPECT_EQ(picture.pixels, c.after);
    }
    // Every colour at every alpha, against the formula.
    for (unsigned a = 0; a < 256; ++a) {
        std::vector<uint8_t> pixels;
        for (unsigned v = 0; v < 256; ++v)
            pixels.insert(pixels.end(), {uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(a)});
        Picture picture = singlePixels(pixels);
        flattenOnWhite(picture);
        for (unsigned v = 0; v < 256; ++v) {
            // Adding 127 before the integer division by 255 rounds c·a/255 + (255 − a) to the
            // nearest whole number; alpha 255 passes c straight through.
            const auto expect = [a](unsigned c) { return a == 255 ? c : (c * a + 255 * (255 - a) + 127) / 255; };
            ASSERT_EQ(picture.pixels[v * 4], expect(v)) << "a " << a << " v " << v;
            ASSERT_EQ(picture.pixels[v * 4 + 1], expect(255 - v));
            ASSERT_EQ(picture.pixels[v * 4 + 2], expect(v / 2));
            ASSERT_EQ(picture.pixels[v * 4 + 3], 255);
        }
    }
}

// The area average computed pixel by pixel, exactly as defined.
std::vector<uint8_t> referenceResample(const std::vector<uint8_t>& src, uint32_t sw, uint32_t sh, uint32_t dw, uint32_t dh)
{
    if (dw == 0 || dh == 0)
        return {};
    std::vector<uint8_t> out(size_t(dw) * dh * 4);
    const double sx = double(sw) / dw, sy = double(sh) / dh;
    for (uint32_t i = 0; i < dh; ++i) {
        // The end is clamped to the source height so that rounding in (i + 1)·sy cannot reach a
        // row past the picture.
        const double y0 = i * sy, y1 = std::min((i + 1) * sy, double(sh));
        for (uint32_t j = 0; j < dw; ++j) {
            const double x0 = j * sx, x1 = std::min((j + 1) * sx, double(sw));
            // Truncating the start gives the first source row and column that the rectangle
            // touches.
            const uint32_t ry = uint32_t(std::trunc(y0)), rx = uint32_t(std::trunc(x0));
            double sa = 0, swt = 0, sr = 0, sg = 0, sb = 0;
            // Skips the sum when the first row lies outside the source or the rectangle has no
            // height, which leaves the pixel at zero.
            if (!(ry >= sh || y1 <= ry)) {
                // Walks the rows until the next row starts at or beyond the rectangle's end or the
                // source's last row.
                for (uint32_t r = ry;; ++r) {
                    if (rx < sw && x1 > rx)
                        for (uint32_t c = rx;; ++c) {
                            // Vertical overlap of row r with the rectangle. With sy = 1.5 and i =
                            // 1, y0 = 1.5 and y1 = 3, so row 1 contributes 0.5 and row 2
                            // contributes 1.
                            const double v = std::min(double(r + 1), y1) - std::max(double(r), y0);
                            const double u = std::min(double(c + 1), x1) - std::max(double(c), x0);
                            const double a = u * v;
                            const uint8_t* p = &src[(size_t(r) * sw + c) * 4];
                            const double w = p[3] * a;
                            sa += a;
                            swt += w;
                            sr += p[0] * w;
                            sg += p[1] * w;
                            sb += p[2] * w;
                            if (!(c + 1 < sw && c + 1 < x1))
                                break;
                        }
                    if (!(r + 1 < sh && r + 1 < y1))
                        break;
                }
            }
            uint8_t* d = &out[(size_t(i) * dw + j) * 4];
            // When all covered pixels are fully transparent, the colour stays at the zero the
            // vector was built with.
            if (swt > 0) {
                d[0] = uint8_t(std::lround(sr / swt));
                d[1] = uint8_t(std::lround(sg / swt));
                d[2] = uint8_t(std::lround(sb / swt));
            }
            // lround rounds halves away from zero, so an alpha of 127.5 becomes 128.
            d[3] = sa > 0 ? uint8_t(std::lround(swt / sa)) : 0;
        }
    }
    return out;
}

TEST(ResampleArea, SmallCasesWorkedByHand)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> source;
        uint32_t sw, sh, dw, dh;
        std::vector<uint8_t> expected;
    };
    // Worked example for the first case: both source pixels have area 1, so sa = 2 and swt = 255.
    // Alpha is 255 / 2 = 127.5, which becomes 128, and only the opaque red carries colour.
    const Case cases[] = {
        {"transparent blue lends no colour; alpha rounds half up", {255, 0, 0, 255, 0, 0, 255, 0}, 2, 1, 1, 1, {255, 0, 0, 128}},
        {"red 0 and 1 give 1", {0, 0, 0, 255, 1, 0, 0, 255}, 2, 1, 1, 1, {1, 0, 0, 255}},
        // Columns weighted 1 and 0.5, then 0.5 and 1: (0·1 + 30·0.5) / 1.5 = 10, (30·0.5 + 90) / 1.5 = 70.
        {"three to two", {0, 0, 0, 255, 30, 0, 0, 255, 90, 0, 0, 255}, 3, 1, 2, 1, {10, 0, 0, 255, 70, 0, 0, 255}},
        {"wholly transparent", {9, 9, 9, 0, 8, 8, 8, 0, 7, 7, 7, 0, 6, 6, 6, 0}, 2, 2, 1, 1, {0, 0, 0, 0}},
        {"enlarged, one source pixel", {1, 2, 3, 40}, 1, 1, 2, 3, std::vector<uint8_t>{1, 2, 3, 40, 1, 2, 3, 40, 1, 2, 3, 40, 1, 2, 3, 40, 1, 2, 3, 40, 1, 2, 3, 40}},
        {"0 wide", {1, 2, 3, 4}, 1, 1, 0, 5, {}},
        {"0 high", {1, 2, 3, 4}, 1, 1, 5, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(resampleArea(c.source, c.sw, c.sh, c.dw, c.dh), c.expected);
    }
}

TEST(ResampleArea, MatchesThePixelByPixelDefinitionOnRandomPictures)
{
    struct Case {
        uint32_t sw, sh, dw, dh;
    };
    // The sizes mix exact halvings, non-integer reductions, enlargements, unchanged sizes and a
    // single pixel.
    const Case cases[] = {
        {100, 60, 50, 30}, {101, 61, 51, 31}, {101, 61, 25, 15}, {7, 5, 2, 2}, {1, 9, 1, 4},
        {9, 1, 4, 1},      {3, 3, 7, 5},      {5, 4, 5, 4},      {13, 11, 4, 9}, {1, 1, 1, 1},
        {640, 3, 160, 1},  {33, 47, 17, 24},  {97, 89, 24, 22},  {2, 2, 3, 3},
    };
    // A fixed seed makes every run draw the same pictures.
    std::mt19937 random(2024);
    for (const auto& c : cases)
        for (int alphaKind = 0; alphaKind < 3; ++alphaKind) {
            SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh) + " to " + std::to_string(c.dw) + "x" +
                         std::to_string(c.dh) + " alpha kind " + std::to_string(alphaKind));
            std::vector<uint8_t> source(size_t(c.sw) * c.sh * 4);
            for (size_t k = 0; k < source.size(); ++k) {
                const bool alpha = k % 4 == 3;
                // opaque, random, or mostly 0 and 255 with some between
                source[k] = !alpha ? uint8_t(random()) : alphaKind == 0 ? 255 : alphaKind == 1 ? uint8_t(random())
                                                                                         : uint8_t(std::array<int, 4>{0, 255, 255, int(random() % 256)}[random() % 4]);
            }
            // The comparison is exact, so resampleArea must round each value the same way as the
            // double-based definition.
            EXPECT_EQ(resampleArea(source, c.sw, c.sh, c.dw, c.dh), referenceResample(source, c.sw, c.sh, c.dw, c.dh));
        }
}

} // namespace
} // namespace kestrove
