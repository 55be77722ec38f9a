/*
 * Tests encodeJpeg directly. Each case encodes a synthetic letterF picture and reads its markers
 * back with jpegLayoutOf. On non-Windows builds it also decodes the file with the outside reader
 * and compares the reported facts and the mean colour difference against the source. The cases
 * cover how quality and the progressive flag set the frame type and chroma sampling, how much
 * smaller the smaller settings make a file, when the JFIF density is written, odd shapes and
 * ignored alpha, refused sizes, and output much larger than one buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "codec_test_support.h"
#include "codecs/jpeg.h"
#include "independent_reader.h"
#include "jpeg_layout.h"

namespace kestrove {
namespace {

using testing::jpegLayoutOf;
using testing::letterF;

struct ScanCase {
    int quality;
    bool progressive;
    int frameMarker;
    std::vector<int> sampling;
    // What an independent reader sees.
    int pillowSampling; // 0 = 4:4:4, 2 = 4:2:0
    int firstQuantiser; // the DC entry of the luma table that the quality scales
    double tolerance;   // mean colour difference allowed against the source
};

// Quality 92 as baseline gives 1 x 1 sampling for all three components. Quality 70 as progressive
// gives luma 2 x 2, which the outside reader reports as 4:2:0.
const ScanCase scanCases[] = {
    {92, false, 0xC0, {0x11, 0x11, 0x11}, 0, 3, 2.0},
    {70, true, 0xC2, {0x22, 0x11, 0x11}, 2, 10, 9.0},
};

TEST(JpegEncoder, QualityChoosesScanModeAndChromaSampling)
{
    for (const ScanCase& c : scanCases) {
        SCOPED_TRACE(c.quality);
        const Picture picture = letterF(96, 64);
        const std::vector<uint8_t> jpeg = encodeJpeg(picture, c.quality, c.progressive);
        const auto layout = jpegLayoutOf(jpeg);
        EXPECT_EQ(layout.frameMarker, c.frameMarker);
        EXPECT_EQ(layout.sampling, c.sampling);
        EXPECT_EQ(layout.width, 96);
        EXPECT_EQ(layout.height, 64);
#ifndef _WIN32
        const auto read = testing::readIndependently("jpeg", jpeg);
        ASSERT_TRUE(read.ok) << read.output;
        EXPECT_EQ(read.fact("size"), "96 64");
        EXPECT_EQ(read.fact("mode"), "RGB");
        EXPECT_EQ(read.fact("progressive"), c.progressive ? "1" : "0");
        EXPECT_EQ(read.fact("sampling"), std::to_string(c.pillowSampling));
        EXPECT_EQ(read.fact("quant0"), std::to_string(c.firstQuantiser));
        EXPECT_EQ(read.fact("icc"), "0"); // the dispatcher adds the profile afterwards
        EXPECT_LT(testing::meanColourDifference(read.rgba, picture.pixels), c.tolerance);
#endif
    }
}

TEST(JpegEncoder, TheSmallerSettingsGiveAClearlySmallerFile)
{
    Picture picture = letterF(256, 192);
    uint32_t seed = 7;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // A linear congruential step. seed >> 28 is 0 to 15, so each colour byte moves by -8 to 7
        // and is clamped to 0 to 255. Alpha is left alone.
        seed = seed * 1103515245 + 12345;
        if (i % 4 != 3) // a photo-like grain on top of the letter
            picture.pixels[i] = static_cast<uint8_t>(std::clamp(int(picture.pixels[i]) + int(seed >> 28) - 8, 0, 255));
    }
    const size_t ordinary = encodeJpeg(picture, 92, false).size();
    const size_t smaller = encodeJpeg(picture, 70, true).size();
    // The smaller settings must produce less than half the ordinary size.
    EXPECT_LT(smaller * 2, ordinary) << smaller << " against " << ordinary;
}

TEST(JpegEncoder, WritesTheResolutionOnlyWhenBothAxesAreUsable)
{
    struct Case {
        double dpiX, dpiY;
        int unit, x, y;
    };
    // Densities are rounded, so 299.6 gives 300 and 72.4 gives 72, written with unit 1 (dots per
    // inch). Any axis below 1 or rounding past 65534, such as 0.5, 0, -72 or 65535, gives unit 0
    // with a 1 x 1 aspect instead.
    const Case cases[] = {
        {300, 300, 1, 300, 300},     {299.6, 299.6, 1, 300, 300}, {72.4, 96, 1, 72, 96},
        {65534.4, 1, 1, 65534, 1},   {0, 0, 0, 1, 1},             {0.5, 300, 0, 1, 1},
        {300, 0.5, 0, 1, 1},         {65535, 300, 0, 1, 1},       {300, -72, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dpiX) + " x " + std::to_string(c.dpiY));
        Picture picture = letterF(8, 8);
        picture.dpiX = c.dpiX;
        picture.dpiY = c.dpiY;
        const std::vector<uint8_t> jpeg = encodeJpeg(picture, 92, false);
        const auto layout = jpegLayoutOf(jpeg);
        EXPECT_EQ(layout.densityUnit, c.unit);
        EXPECT_EQ(layout.xDensity, c.x);
        EXPECT_EQ(layout.yDensity, c.y);
#ifndef _WIN32
        const auto read = testing::readIndependently("jpeg", jpeg);
        ASSERT_TRUE(read.ok) << read.output;
        EXPECT_EQ(read.fact("jfif_unit"), std::to_string(c.unit));
        EXPECT_EQ(read.fact("jfif_density"), std::to_string(c.x) + " " + std::to_string(c.y));
#endif
    }
}

// Thin, odd and single-pixel pictures, and a half-transparent one whose alpha must
// not reach the file (it is encoded with its stored colour, not blended).
TEST(JpegEncoder, EncodesEveryShapeUprightAndIgnoresAlpha)
{
    struct Case {
        uint32_t width, height;
        uint8_t alpha;
    };
    // The last case has alpha 0 everywhere, yet its stored colours must still be encoded.
    const Case cases[] = {{1, 1, 255}, {1, 19, 255}, {23, 1, 255}, {33, 21, 255}, {64, 48, 128}, {17, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " alpha " +
                     std::to_string(c.alpha));
        const Picture picture = letterF(c.width, c.height, c.alpha);
        const std::vector<uint8_t> jpeg = encodeJpeg(picture, 92, false);
        ASSERT_GE(jpeg.size(), 4u);
        EXPECT_EQ(jpeg[0], 0xFF);
        EXPECT_EQ(jpeg[1], 0xD8);
        EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
        EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
        const auto layout = jpegLayoutOf(jpeg);
        EXPECT_EQ(layout.width, int(c.width));
        EXPECT_EQ(layout.height, int(c.height));
#ifndef _WIN32
        const auto read = testing::readIndependently("jpeg", jpeg);
        ASSERT_TRUE(read.ok) << read.output;
        // Compares against the same pixels forced opaque, so any blending with the alpha would
        // show up as a colour difference.
        Picture opaque = picture;
        for (size_t i = 3; i < opaque.pixels.size(); i += 4)
            opaque.pixels[i] = 255;
        EXPECT_LT(testing::meanColourDifference(read.rgba, opaque.pixels), 6.0);
#endif
    }
}

TEST(JpegEncoder, PicturesTheLibraryRefusesGiveOneSentence)
{
    struct Case {
        uint32_t width, height;
    };
    // No pixels at all, and a side beyond what the JPEG format can hold.
    const Case cases[] = {{0, 0}, {0, 5}, {65501, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const Picture picture = letterF(c.width, c.height);
        try {
            (void)encodeJpeg(picture, 92, false);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            // All three refusals must give the same sentence.
            EXPECT_EQ(failure.message, L"The JPG couldn't be written (not enough memory?).");
        }
    }
}

// A large, noisy picture makes the output outgrow the first output block several times.
TEST(JpegEncoder, OutputLargerThanTheFirstBlockArrivesWhole)
{
    Picture picture = letterF(700, 500);
    uint32_t seed = 12345;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        // seed >> 24 takes a full random byte per channel. That noise compresses poorly, which
        // drives the output size up.
        if (i % 4 != 3)
            picture.pixels[i] = static_cast<uint8_t>(seed >> 24);
    }
    const std::vector<uint8_t> jpeg = encodeJpeg(picture, 92, false);
    // The output must exceed 4 * 64 * 1024 = 262144 bytes and still end with the EOI marker FF D9.
    EXPECT_GT(jpeg.size(), 4u * 64 * 1024);
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
#ifndef _WIN32
    const auto read = testing::readIndependently("jpeg", jpeg);
    ASSERT_TRUE(read.ok) << read.output;
    EXPECT_EQ(read.fact("size"), "700 500");
#endif
}

} // namespace
} // namespace kestrove
