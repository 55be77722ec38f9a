/*
 * Tests writeIco by parsing its output back. parseIco walks the six-byte header and the 16-byte
 * directory entries, checks that images are packed back to back up to the end of the file, and
 * decodes each image into top-row-first RGBA. Bitmap entries are read as bottom-up 32-bit bitmaps
 * with an AND mask, and the 256 side as a PNG. The tests compare those canvases with
 * blockOnCanvas, which draws the expected fitted and centred picture on a transparent square. They
 * also check which sides are written, how alpha and mask agree, and that an empty picture is
 * refused.
 */
#include "codecs/ico.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/failure.h"
#include "writer_test_support.h"

namespace kestrove {
namespace {

using test::be32;
using test::le16;
using test::le32;

// One decoded directory entry. mask is filled only by readBitmapEntry.
struct IconEntry {
    uint32_t side = 0;
    bool png = false;
    std::vector<uint8_t> canvas; // side × side RGBA, top row first
    std::vector<uint8_t> mask;   // AND mask rows as stored (bitmap entries only)
};

std::vector<uint8_t> readBitmapEntry(const std::vector<uint8_t>& image, uint32_t side, IconEntry& entry)
{
    // The 40-byte bitmap header. The height is 2 * side because it counts the colour rows plus the
    // mask rows; there is 1 plane, 32 bits per pixel, and every later header byte is zero.
    EXPECT_EQ(le32(image, 0), 40u);
    EXPECT_EQ(le32(image, 4), side);
    EXPECT_EQ(le32(image, 8), 2 * side);
    EXPECT_EQ(le16(image, 12), 1u);
    EXPECT_EQ(le16(image, 14), 32u);
    for (size_t at = 16; at < 40; ++at)
        EXPECT_EQ(image[at], 0) << "header byte " << at;
    // Mask rows hold one bit per pixel padded to 4 bytes: side 16 gives (16 + 31) / 32 * 4 = 4
    // bytes, side 48 gives 8.
    const size_t maskRow = (side + 31) / 32 * 4;
    EXPECT_EQ(image.size(), 40 + side * side * 4 + maskRow * side);
    std::vector<uint8_t> canvas;
    for (uint32_t y = 0; y < side; ++y) {
        // Rows are stored bottom-up, so canvas row y is read from stored row side - 1 - y.
        const size_t row = 40 + size_t(side - 1 - y) * side * 4;
        for (uint32_t x = 0; x < side; ++x) {
            const uint8_t* p = &image.at(row + x * 4);
            // Stored pixels are B, G, R, A; this reorders them to R, G, B, A.
            canvas.insert(canvas.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    entry.mask.assign(image.begin() + 40 + side * side * 4, image.end());
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            // The most significant bit is the leftmost pixel. A bit must be set exactly where
            // alpha is 0.
            const bool bit = entry.mask[size_t(side - 1 - y) * maskRow + x / 8] & (0x80 >> (x % 8));
            EXPECT_EQ(bit, canvas[(size_t(y) * side + x) * 4 + 3] == 0) << "mask bit " << x << ", " << y;
        }
    return canvas;
}

std::vector<uint8_t> readPngEntry(const std::vector<uint8_t>& image, uint32_t side)
{
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_EQ(std::vector<uint8_t>(image.begin(), image.begin() + 8), signature);
    std::vector<std::string> types;
    std::vector<uint8_t> idat;
    for (size_t at = 8; at < image.size();) {
        const uint32_t length = be32(image, at);
        const std::string type(image.begin() + at + 4, image.begin() + at + 8);
        types.push_back(type);
        const std::vector<uint8_t> data(image.begin() + at + 8, image.begin() + at + 8 + length);
        if (type == "IHDR") {
            // The PNG header must be 256 x 256, 8 bits per channel, colour type 6 (RGBA), with no
            // interlace.
            EXPECT_EQ(data, (std::vector<uint8_t>{0, 0, 1, 0, 0, 0, 1, 0, 8, 6, 0, 0, 0}));
        }
        if (type == "IDAT")
            idat = data;
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    EXPECT_EQ(std::vector<uint8_t>(image.end() - 12, image.end()),
              (std::vector<uint8_t>{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82}));
    // Inflates the IDAT data and undoes each row's filter. A row is side * 4 bytes, with 4 bytes
    // per pixel.
    return test::unfilterRows(test::inflateAll(idat), side * 4, 4);
}

std::vector<IconEntry> parseIco(const std::vector<uint8_t>& ico)
{
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u);
    const uint32_t count = le16(ico, 4);
    std::vector<IconEntry> entries;
    // The first image starts right after the header and all count entries. Each later image must
    // start where the previous one ended.
    size_t expectedOffset = 6 + 16 * count;
    for (uint32_t i = 0; i < count; ++i) {
        const size_t at = 6 + 16 * i;
        IconEntry entry;
        // A stored width of 0 stands for 256.
        entry.side = ico.at(at) == 0 ? 256 : ico.at(at);
        EXPECT_EQ(ico.at(at + 1), ico.at(at));
        EXPECT_EQ(ico.at(at + 2), 0);
        EXPECT_EQ(ico.at(at + 3), 0);
        EXPECT_EQ(le16(ico, at + 4), 1u);
        EXPECT_EQ(le16(ico, at + 6), 32u);
        const uint32_t length = le32(ico, at + 8), offset = le32(ico, at + 12);
        EXPECT_EQ(offset, expectedOffset) << "entry " << i;
        expectedOffset = offset + length;
        const std::vector<uint8_t> image(ico.begin() + offset, ico.begin() + offset + length);
        // Treats only the 256 side as a PNG entry.
        entry.png = entry.side == 256;
        entry.canvas = entry.png ? readPngEntry(image, entry.side) : readBitmapEntry(image, entry.side, entry);
        entries.push_back(entry);
    }
    EXPECT_EQ(expectedOffset, ico.size());
    return entries;
}

// A square canvas with one opaque block of colour and transparent black elsewhere.
std::vector<uint8_t> blockOnCanvas(uint32_t side, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
                                   const uint8_t rgb[3])
{
    std::vector<uint8_t> canvas(size_t(side) * side * 4, 0);
    for (uint32_t y = top; y < top + height; ++y)
        for (uint32_t x = left; x < left + width; ++x) {
            uint8_t* p = &canvas[(size_t(y) * side + x) * 4];
            p[0] = rgb[0];
            p[1] = rgb[1];
            p[2] = rgb[2];
            p[3] = 255;
        }
    return canvas;
}

TEST(WriteIco, SizesUpToTheLongerSideEachFittedAndCentred)
{
    struct Case {
        uint32_t width, height;
        std::vector<uint32_t> sides;
    };
    // Sides come from the list 16, 24, 32, 48, 64, 128, 256 and stop at the largest one not above
    // the longer side, with 16 always written. So 100 stops at 64, 255 stops at 128, and 10 or 1
    // still gets 16.
    const Case cases[] = {
        {1000, 500, {16, 24, 32, 48, 64, 128, 256}},
        {100, 100, {16, 24, 32, 48, 64}},
        {300, 20, {16, 24, 32, 48, 64, 128, 256}},
        {10, 5, {16}},
        {1, 1, {16}},
        {5, 9, {16}},
        {1, 40, {16, 24, 32}},
        {255, 3, {16, 24, 32, 48, 64, 128}},
    };
    const uint8_t rgb[3] = {200, 30, 90};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Picture picture = test::uniform(c.width, c.height, rgb[0], rgb[1], rgb[2], 255);
        const std::vector<IconEntry> entries = parseIco(writeIco(picture));
        ASSERT_EQ(entries.size(), c.sides.size());
        const double longer = std::max(c.width, c.height);
        for (size_t i = 0; i < entries.size(); ++i) {
            const uint32_t side = c.sides[i];
            SCOPED_TRACE(testing::Message() << "side " << side);
            EXPECT_EQ(entries[i].side, side);
            // The longer side maps to the icon side and the other side is rounded, never below 1.
            // For 300 x 20 at side 256, 20 * 256 / 300 = 17.07, which rounds to 17.
            const uint32_t dw = std::max<uint32_t>(1, uint32_t(std::lround(c.width * side / longer)));
            const uint32_t dh = std::max<uint32_t>(1, uint32_t(std::lround(c.height * side / longer)));
            // Centring halves the spare space with integer division, so for 256 - 17 = 239 spare
            // rows the top is 119 and the odd row falls below.
            EXPECT_EQ(entries[i].canvas, blockOnCanvas(side, (side - dw) / 2, (side - dh) / 2, dw, dh, rgb));
        }
    }
}

TEST(WriteIco, PlacementOfTheWorkedExamples)
{
    const uint8_t rgb[3] = {1, 2, 3};
    struct Case {
        uint32_t width, height;
        size_t entry;
        uint32_t side, left, top, dw, dh;
    };
    const Case cases[] = {
        {1000, 500, 0, 16, 0, 4, 16, 8},    // rows 4 to 11
        {10, 5, 0, 16, 0, 4, 16, 8},        // enlarged
        {300, 20, 6, 256, 0, 119, 256, 17}, // rows 119 to 135, stored as PNG
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const std::vector<IconEntry> entries = parseIco(writeIco(test::uniform(c.width, c.height, 1, 2, 3, 255)));
        ASSERT_GT(entries.size(), c.entry);
        EXPECT_EQ(entries[c.entry].png, c.side == 256);
        EXPECT_EQ(entries[c.entry].canvas, blockOnCanvas(c.side, c.left, c.top, c.dw, c.dh, rgb));
    }
}

TEST(WriteIco, KeepsAlphaAndMasksOnlyFullyTransparentPixels)
{
    // At the icon's own size the picture passes through unscaled.
    for (uint32_t side : {16u, 24u, 48u, 256u}) {
        SCOPED_TRACE(testing::Message() << "side " << side);
        Picture picture = test::patterned(side, side, true);
        for (uint32_t y = 0; y < side; ++y) {
            // Column 1 has alpha 1, which must keep its colour and stay unmasked. The last column
            // is fully transparent.
            picture.pixels[(size_t(y) * side + 1) * 4 + 3] = 1; // alpha 1 is not masked
            picture.pixels[(size_t(y) * side + side - 1) * 4 + 3] = 0;
        }
        // Where alpha is 0 no colour survives the averaging.
        std::vector<uint8_t> expected = picture.pixels;
        for (size_t i = 0; i < expected.size(); i += 4)
            if (expected[i + 3] == 0)
                expected[i] = expected[i + 1] = expected[i + 2] = 0;
        const std::vector<IconEntry> entries = parseIco(writeIco(picture));
        // The picture is exactly side by side, so the last, largest entry has that side and its
        // canvas must match the picture unscaled.
        const IconEntry& largest = entries.back();
        ASSERT_EQ(largest.side, side);
        EXPECT_EQ(largest.canvas, expected);
        // The 256 entry is a PNG with no AND mask, so its mask size is not checked.
        if (side != 256) {
            EXPECT_EQ(largest.mask.size(), side * ((side + 31) / 32 * 4));
        }
    }
}

TEST(WriteIco, RefusesAnEmptyPicture)
{
    // The width is set but there are no pixels, which writeIco must refuse.
    Picture picture;
    picture.width = 4;
    try {
        writeIco(picture);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message, L"The image is damaged or empty.");
    }
}

} // namespace
} // namespace kestrove
