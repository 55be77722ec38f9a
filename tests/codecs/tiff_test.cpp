/*
 * Checks writeTiff by parsing its output with a small reader. parseTiff reads the little-endian
 * header, the single IFD and the strip tables. decodeSamples inflates each strip and undoes the
 * horizontal differencing. expectedSamples gives the bytes a correct file must decode to. The
 * tests compare the tag order and values, strip sizes and word alignment, resolution rationals,
 * ICC bytes and differenced rows, and check the failure raised for an empty picture.
 */
#include "codecs/tiff.h"

#include <gtest/gtest.h>

#include <map>

#include "core/failure.h"
#include "writer_test_support.h"

namespace kestrove {
namespace {

using test::le16;
using test::le32;

struct Field {
    // One IFD entry: field type, value count, and the value itself or an offset to it.
    uint32_t type = 0, count = 0, value = 0;
};

struct ParsedTiff {
    uint32_t ifdOffset = 0;
    std::vector<uint16_t> tags; // in file order
    std::map<uint32_t, Field> fields;
    std::vector<uint32_t> stripOffsets, stripCounts;

    // map::at throws std::out_of_range when the tag is absent.
    uint32_t value(uint32_t tag) const { return fields.at(tag).value; }
};

ParsedTiff parseTiff(const std::vector<uint8_t>& tiff)
{
    ParsedTiff parsed;
    // "II" marks little-endian byte order, followed by the TIFF magic number 42.
    EXPECT_EQ(std::vector<uint8_t>(tiff.begin(), tiff.begin() + 4), (std::vector<uint8_t>{'I', 'I', 42, 0}));
    parsed.ifdOffset = le32(tiff, 4);
    const uint32_t count = le16(tiff, parsed.ifdOffset);
    for (uint32_t i = 0; i < count; ++i) {
        // Entries follow the 2-byte count, 12 bytes each: tag, type, count and value or offset.
        const size_t at = parsed.ifdOffset + 2 + 12 * i;
        Field field{le16(tiff, at + 2), le32(tiff, at + 4), le32(tiff, at + 8)};
        // A single SHORT (type 3) sits in the first two bytes of the value field, so the upper two
        // bytes are ignored.
        if (field.type == 3 && field.count == 1)
            field.value = le16(tiff, at + 8);
        parsed.tags.push_back(uint16_t(le16(tiff, at)));
        parsed.fields[le16(tiff, at)] = field;
    }
    // A next-IFD offset of 0 means this is the only IFD, and the next check requires it to end the
    // file.
    EXPECT_EQ(le32(tiff, parsed.ifdOffset + 2 + 12 * count), 0u) << "next IFD";
    EXPECT_EQ(parsed.ifdOffset + 2 + 12 * count + 4, tiff.size());
    // Tags 273 (StripOffsets) and 279 (StripByteCounts) hold the value inline when there is one
    // strip, and otherwise point at an array of 32-bit values.
    const Field offsets = parsed.fields.at(273), counts = parsed.fields.at(279);
    for (uint32_t i = 0; i < offsets.count; ++i) {
        parsed.stripOffsets.push_back(offsets.count == 1 ? offsets.value : le32(tiff, offsets.value + 4 * i));
        parsed.stripCounts.push_back(counts.count == 1 ? counts.value : le32(tiff, counts.value + 4 * i));
    }
    return parsed;
}

// The samples of the whole picture: strips inflated and the differencing undone.
std::vector<uint8_t> decodeSamples(const std::vector<uint8_t>& tiff, const ParsedTiff& parsed)
{
    // Tags 256 and 277 give the width and the samples per pixel.
    const uint32_t width = parsed.value(256), spp = parsed.value(277);
    std::vector<uint8_t> samples;
    for (size_t i = 0; i < parsed.stripOffsets.size(); ++i) {
        std::vector<uint8_t> strip = test::inflateAll(tiff.data() + parsed.stripOffsets[i], parsed.stripCounts[i]);
        EXPECT_EQ(strip.size() % (width * spp), 0u);
        // Predictor 2 stores each sample as the difference from the same channel one pixel to the
        // left, modulo 256; the first pixel of a row is stored as is.
        for (size_t row = 0; row < strip.size(); row += width * spp)
            for (size_t s = row + spp; s < row + width * spp; ++s)
                strip[s] = uint8_t(strip[s] + strip[s - spp]);
        samples.insert(samples.end(), strip.begin(), strip.end());
    }
    return samples;
}

std::vector<uint8_t> expectedSamples(const Picture& picture, uint32_t spp)
{
    // With alpha the file must hold the pixels unchanged; otherwise it holds the bytes
    // test::channels gives with false.
    if (spp == 4)
        return picture.pixels;
    return test::channels(picture.pixels, false);
}

TEST(WriteTiff, TagsAndStripsForOpaqueAndTransparentPictures)
{
    struct Case {
        uint32_t width, height;
        bool transparent;
        uint32_t spp, rowsPerStrip, strips;
        size_t entries;
    };
    // The expected rows per strip equal 262143 divided by the bytes in one row, rounded down, and
    // at least 1. For example, 100 RGB pixels take 300 bytes, giving 873. A 65500-wide RGBA row
    // takes 262000 bytes, giving 1. Strip counts round the height up: 1000 / 65 gives 16.
    const Case cases[] = {
        {100, 100, false, 3, 873, 1, 14},
        {1000, 1000, true, 4, 65, 16, 15},
        {65500, 2, true, 4, 1, 2, 15},
        {1, 1, false, 3, 87381, 1, 14},
        {300, 1000, false, 3, 291, 4, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const Picture picture = test::patterned(c.width, c.height, c.transparent);
        const std::vector<uint8_t> tiff = writeTiff(picture);
        const ParsedTiff parsed = parseTiff(tiff);

        // Tags must come in ascending order. 338 (ExtraSamples) appears only when there is alpha.
        std::vector<uint16_t> tags{256, 257, 258, 259, 262, 273, 277, 278, 279, 282, 283, 284, 296, 317};
        if (c.transparent)
            tags.push_back(338);
        EXPECT_EQ(parsed.tags, tags);
        ASSERT_EQ(parsed.tags.size(), c.entries);
        EXPECT_EQ(parsed.value(256), c.width);
        EXPECT_EQ(parsed.value(257), c.height);
        EXPECT_EQ(parsed.fields.at(258).count, c.spp);
        for (uint32_t s = 0; s < c.spp; ++s)
            EXPECT_EQ(le16(tiff, parsed.value(258) + 2 * s), 8u);
        // The expected values are compression 8 (Deflate), photometric 2 (RGB), planar 1
        // (contiguous), resolution unit 2 (inch), predictor 2 (horizontal) and extra sample 2
        // (unassociated alpha).
        EXPECT_EQ(parsed.value(259), 8u);
        EXPECT_EQ(parsed.value(262), 2u);
        EXPECT_EQ(parsed.value(277), c.spp);
        EXPECT_EQ(parsed.value(278), c.rowsPerStrip);
        EXPECT_EQ(parsed.fields.at(273).count, c.strips);
        EXPECT_EQ(parsed.fields.at(279).count, c.strips);
        EXPECT_EQ(parsed.value(284), 1u);
        EXPECT_EQ(parsed.value(296), 2u);
        EXPECT_EQ(parsed.value(317), 2u);
        if (c.transparent) {
            EXPECT_EQ(parsed.value(338), 2u);
        }
        // The first strip starts right after the 8-byte header.
        EXPECT_EQ(parsed.stripOffsets.front(), 8u);
        if (c.strips > 1) {
            // The strip arrays follow the BitsPerSample values.
            EXPECT_EQ(parsed.value(273), parsed.value(258) + 2 * c.spp);
            EXPECT_EQ(parsed.value(279), parsed.value(273) + 4 * c.strips);
        }
        for (size_t i = 0; i < parsed.stripOffsets.size(); ++i) {
            EXPECT_EQ(parsed.stripOffsets[i] % 2, 0u) << "strip " << i;
            const size_t end = parsed.stripOffsets[i] + parsed.stripCounts[i];
            // The last strip is followed by the BitsPerSample array. Every strip starts on an even
            // offset, so an odd-length strip is followed by a single zero pad byte.
            const size_t next = i + 1 < parsed.stripOffsets.size() ? parsed.stripOffsets[i + 1] : parsed.value(258);
            EXPECT_EQ(next, end + end % 2) << "strip " << i;
            if (end % 2) {
                EXPECT_EQ(tiff[end], 0) << "pad after strip " << i;
            }
        }
        EXPECT_EQ(parsed.ifdOffset % 2, 0u);
        EXPECT_EQ(decodeSamples(tiff, parsed), expectedSamples(picture, c.spp));
    }
}

TEST(WriteTiff, SmallAndOddPicturesRoundTrip)
{
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {1, 13}, {13, 1}, {3, 5}, {7, 2}};
    for (const auto& [width, height] : sizes)
        for (bool transparent : {false, true}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << " transparent " << transparent);
            const Picture picture = test::patterned(width, height, transparent);
            const std::vector<uint8_t> tiff = writeTiff(picture);
            const ParsedTiff parsed = parseTiff(tiff);
            EXPECT_EQ(decodeSamples(tiff, parsed), expectedSamples(picture, transparent ? 4 : 3));
        }
}

TEST(WriteTiff, ResolutionOver1000With96DpiWhenNoneIsStated)
{
    struct Case {
        double dpiX, dpiY;
        uint32_t x, y;
    };
    // Each resolution is stored as dpi·1000 / 1000, rounded. For example, 72.0004 gives 72000. A
    // zero, negative or NaN value becomes 96 dpi, that is 96000 / 1000.
    const Case cases[] = {{300, 0, 300000, 96000}, {72.0004, 72.0004, 72000, 72000}, {0, 150.5, 96000, 150500},
                          {std::nan(""), -1, 96000, 96000}};
    for (const Case& c : cases) {
        Picture picture = test::patterned(4, 4);
        picture.dpiX = c.dpiX;
        picture.dpiY = c.dpiY;
        const std::vector<uint8_t> tiff = writeTiff(picture);
        const ParsedTiff parsed = parseTiff(tiff);
        // Type 5 is RATIONAL: a 32-bit numerator followed by a 32-bit denominator.
        EXPECT_EQ(parsed.fields.at(282).type, 5u);
        EXPECT_EQ(le32(tiff, parsed.value(282)), c.x) << c.dpiX;
        EXPECT_EQ(le32(tiff, parsed.value(282) + 4), 1000u);
        EXPECT_EQ(le32(tiff, parsed.value(283)), c.y) << c.dpiY;
        EXPECT_EQ(le32(tiff, parsed.value(283) + 4), 1000u);
    }
}

TEST(WriteTiff, ProfileIsStoredByteForByte)
{
    // Lengths of 1 and 131 leave odd-sized data, so word alignment of the IFD after the profile is
    // exercised.
    for (size_t length : {size_t(1), size_t(131), size_t(3144)}) {
        Picture picture = test::patterned(5, 3, true);
        for (size_t i = 0; i < length; ++i)
            picture.icc.push_back(uint8_t(i * 31 + 7));
        const std::vector<uint8_t> tiff = writeTiff(picture);
        const ParsedTiff parsed = parseTiff(tiff);
        // The 15 tags of a transparent picture plus 34675, the ICC profile tag, which must come
        // last.
        ASSERT_EQ(parsed.tags.size(), 16u);
        EXPECT_EQ(parsed.tags.back(), 34675);
        const Field field = parsed.fields.at(34675);
        // Type 7 is UNDEFINED, so the count is the profile's length in bytes.
        EXPECT_EQ(field.type, 7u);
        ASSERT_EQ(field.count, length);
        EXPECT_EQ(std::vector<uint8_t>(tiff.begin() + field.value, tiff.begin() + field.value + length), picture.icc);
        EXPECT_EQ(parsed.ifdOffset % 2, 0u);
    }
}

TEST(WriteTiff, UniformRowsBecomeTheFirstPixelAndZeros)
{
    const Picture picture = test::uniform(6, 2, 200, 100, 50, 255);
    const std::vector<uint8_t> tiff = writeTiff(picture);
    const ParsedTiff parsed = parseTiff(tiff);
    // The whole 6x2 picture fits in one strip at offset 8.
    const std::vector<uint8_t> strip = test::inflateAll(tiff.data() + 8, parsed.stripCounts[0]);
    std::vector<uint8_t> row{200, 100, 50};
    // After differencing, a uniform RGB row of 6 pixels is its first pixel followed by 15 zeros,
    // 18 bytes in all.
    row.resize(18, 0);
    std::vector<uint8_t> expected = row;
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(strip, expected);
}

TEST(WriteTiff, RefusesAnEmptyPicture)
{
    Picture picture;
    // A zero width must make writeTiff throw Failure even though the height is not zero.
    picture.width = 0;
    picture.height = 5;
    try {
        writeTiff(picture);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message, L"The image is damaged or empty.");
    }
}

} // namespace
} // namespace kestrove
