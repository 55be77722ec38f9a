/*
 * Checks writeBmp by reading its output back by hand. The tests cover header fields at fixed
 * offsets, and B, G, R rows stored bottom row first with zero padding to a multiple of four bytes.
 * They also cover resolution derived from the picture's dpi and refusal of a pixel buffer whose
 * size disagrees with width and height.
 */
#include "codecs/bmp.h"

#include <gtest/gtest.h>

#include "writer_test_support.h"

namespace kestrove {
namespace {

using test::le16;
using test::le32;

// Reads back what writeBmp stores: B, G, R rows from the bottom up, padded to 4 bytes.
Picture readBmpPixels(const std::vector<uint8_t>& bmp)
{
    Picture picture;
    picture.width = le32(bmp, 18);
    picture.height = le32(bmp, 22);
    // Each row is padded to a multiple of 4 bytes; for width 7, 21 bytes round up to 24.
    const size_t rowBytes = (picture.width * 3 + 3) / 4 * 4;
    for (uint32_t y = 0; y < picture.height; ++y) {
        // Pixel data starts at the offset stored at byte 10, and the top row (y = 0) is the last
        // row stored.
        const size_t row = le32(bmp, 10) + (picture.height - 1 - y) * rowBytes;
        for (uint32_t x = 0; x < picture.width; ++x)
            picture.pixels.insert(picture.pixels.end(),
                                  {bmp.at(row + x * 3 + 2), bmp.at(row + x * 3 + 1), bmp.at(row + x * 3), 255});
        for (size_t pad = picture.width * 3; pad < rowBytes; ++pad)
            EXPECT_EQ(bmp.at(row + pad), 0) << "padding of row " << y;
    }
    return picture;
}

TEST(WriteBmp, StoresEveryPixelBottomUpWithPaddedRows)
{
    struct Case {
        uint32_t width, height, rowBytes;
    };
    const Case cases[] = {{1, 1, 4}, {3, 2, 12}, {1, 7, 4}, {7, 1, 24}, {2, 3, 8}, {5, 4, 16}, {4, 3, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Picture picture = test::patterned(c.width, c.height);
        const std::vector<uint8_t> bmp = writeBmp(picture);
        const uint32_t imageSize = c.rowBytes * c.height;
        // 54 is the 14-byte file header plus the 40-byte info header, followed by imageSize bytes
        // of padded rows.
        ASSERT_EQ(bmp.size(), 54 + imageSize);
        EXPECT_EQ(bmp[0], 'B');
        EXPECT_EQ(bmp[1], 'M');
        EXPECT_EQ(le32(bmp, 2), 54 + imageSize);
        EXPECT_EQ(le32(bmp, 6), 0u);
        EXPECT_EQ(le32(bmp, 10), 54u);
        EXPECT_EQ(le32(bmp, 14), 40u);
        EXPECT_EQ(le16(bmp, 26), 1u);
        EXPECT_EQ(le16(bmp, 28), 24u);
        EXPECT_EQ(le32(bmp, 30), 0u);
        EXPECT_EQ(le32(bmp, 34), imageSize);
        EXPECT_EQ(le32(bmp, 46), 0u);
        EXPECT_EQ(le32(bmp, 50), 0u);
        EXPECT_EQ(readBmpPixels(bmp).pixels, picture.pixels);
    }
}

TEST(WriteBmp, FirstStoredRowIsTheBottomRow)
{
    Picture picture = test::uniform(3, 2, 0, 0, 0, 255);
    // Bottom-left pixel red, top-right pixel blue.
    picture.pixels[(1 * 3 + 0) * 4 + 0] = 255;
    picture.pixels[(0 * 3 + 2) * 4 + 2] = 255;
    const std::vector<uint8_t> bmp = writeBmp(picture);
    // Each stored row is 12 bytes (9 plus 3 of padding), so two rows make 78 bytes. Red at the
    // start of the first stored row proves that row is the bottom one.
    ASSERT_EQ(bmp.size(), 78u);
    const std::vector<uint8_t> firstRow(bmp.begin() + 54, bmp.begin() + 66);
    EXPECT_EQ(firstRow, (std::vector<uint8_t>{0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    const std::vector<uint8_t> secondRow(bmp.begin() + 66, bmp.end());
    EXPECT_EQ(secondRow, (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0}));
}

TEST(WriteBmp, ResolutionInPixelsPerMetreWith96DpiWhenNoneIsStated)
{
    struct Case {
        double dpiX, dpiY;
        uint32_t x, y;
    };
    // Dots per inch become pixels per metre as dpi / 0.0254, rounded: 72 gives 2834.6, stored as
    // 2835, and 150 gives 5905.5, stored as 5906. Zero or negative dpi falls back to 96 (3780),
    // with each axis handled on its own.
    const Case cases[] = {{72, 300, 2835, 11811}, {0, 0, 3780, 3780}, {96, -5, 3780, 3780}, {150, 0, 5906, 3780}};
    for (const Case& c : cases) {
        Picture picture = test::patterned(2, 2);
        picture.dpiX = c.dpiX;
        picture.dpiY = c.dpiY;
        const std::vector<uint8_t> bmp = writeBmp(picture);
        EXPECT_EQ(le32(bmp, 38), c.x) << c.dpiX;
        EXPECT_EQ(le32(bmp, 42), c.y) << c.dpiY;
    }
}

TEST(WriteBmp, IgnoresAlphaAndKeepsTheStoredColour)
{
    const Picture picture = test::uniform(1, 1, 10, 20, 30, 0);
    const std::vector<uint8_t> bmp = writeBmp(picture);
    // Alpha 0 doesn't change the stored colour: one pixel gives 30, 20, 10 in B, G, R order plus
    // one padding byte.
    ASSERT_EQ(bmp.size(), 58u);
    EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + 54, bmp.end()), (std::vector<uint8_t>{30, 20, 10, 0}));
}

TEST(WriteBmp, RefusesPixelsThatDisagreeWithTheSides)
{
    Picture picture = test::patterned(3, 3);
    // One byte short of 3 x 3 x 4 is enough for a refusal.
    picture.pixels.pop_back();
    EXPECT_THROW(writeBmp(picture), std::invalid_argument);
}

} // namespace
} // namespace kestrove
