/*
 * Tests the AVIF decoder and encoder against files built directly with libavif through makeAvif.
 * Decoder cases feed still, animated, HDR, wide-gamut, cropped, rotated, mirrored, profiled and
 * damaged files. Each case checks either the decoded pixels and metadata or the exact refusal
 * sentence. Encoder cases inspect what each file declares, both with declarationOf and, off
 * Windows, with an independent reader. They then decode the file again and compare colours within
 * a tolerance and alpha exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "avif_fixtures.h"
#include "codec_test_support.h"
#include "codecs/avif.h"
#include "independent_reader.h"

namespace kestrove {
namespace {

using testing::AvifFixture;
using testing::letterF;
using testing::makeAvif;

// Returns the message of the Failure that decoding throws, or a marker text if decoding succeeds.
// A file that should have been refused then fails the comparison with a visible value. Other
// exception types propagate.
std::wstring failureOf(const std::vector<uint8_t>& file)
{
    try {
        (void)decodeAvif(file, 2);
    } catch (const Failure& failure) {
        return failure.message;
    }
    return L"(decoded)";
}

// Four solid quadrants: red, green / blue, white.
Picture quadrants(uint32_t width, uint32_t height)
{
    return paintedPicture(width, height, [&](uint32_t x, uint32_t y, uint8_t* p) {
        // For width 16 and height 8, x of 8 and up is the right half and y of 4 and up is the
        // bottom half.
        const bool right = x >= width / 2, bottom = y >= height / 2;
        const uint32_t rgb = !bottom ? (right ? 0x00FF00 : 0xFF0000) : (right ? 0xFFFFFF : 0x0000FF);
        p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb), p[3] = 255;
    });
}

char quadrantAt(const Picture& picture, uint32_t x, uint32_t y)
{
    // Classifies a pixel by which channels exceed 128. All three high gives W; otherwise a high
    // red gives R; otherwise green decides between G and B. For example, (250, 10, 5) gives R.
    const uint8_t* p = &picture.pixels[(size_t(y) * picture.width + x) * 4];
    const auto high = [](uint8_t v) { return v > 128; };
    if (high(p[0]) && high(p[1]) && high(p[2]))
        return 'W';
    if (high(p[0]))
        return 'R';
    return high(p[1]) ? 'G' : 'B';
}

TEST(AvifDecoder, DecodesAStillPictureUprightWithStraightAlpha)
{
    const Picture source = letterF(33, 21);
    const Picture decoded = decodeAvif(makeAvif(AvifFixture{&source}), 0);
    EXPECT_EQ(decoded.width, 33u);
    EXPECT_EQ(decoded.height, 21u);
    // The fixture writes no rotation, resolution or profile, so the decoder reports orientation 1,
    // zero dpi and an empty profile.
    EXPECT_EQ(decoded.orientation, 1);
    EXPECT_EQ(decoded.dpiX, 0);
    EXPECT_EQ(decoded.dpiY, 0);
    EXPECT_TRUE(decoded.icc.empty());
    ASSERT_EQ(decoded.pixels.size(), source.pixels.size());
    EXPECT_LT(testing::meanColourDifference(decoded.pixels, source.pixels), 2.0);
    // Starting at 3 and stepping by 4 visits only alpha bytes; every one must be 255 because the
    // source is opaque.
    for (size_t i = 3; i < decoded.pixels.size(); i += 4)
        ASSERT_EQ(decoded.pixels[i], 255) << "pixel " << i / 4;
}

TEST(AvifDecoder, RefusesWhatItCannotShowFaithfully)
{
    const Picture source = letterF(16, 8);
    struct Case {
        const char* name;
        int frames;
        avifColorPrimaries primaries;
        avifTransferCharacteristics transfer;
        bool crop;
        std::wstring sentence;
    };
    // Each case changes only the listed fields from the fixture defaults and must be refused with
    // exactly its sentence. The two HDR cases share one sentence, as do the two wide-gamut ones.
    const Case cases[] = {
        {"two frames", 2, 1, 13, false, L"Animated AVIF isn't supported: only one frame would survive."},
        {"PQ", 1, 9, 16, false, L"HDR AVIF isn't supported yet: its colours and brightness would be wrong."},
        {"HLG", 1, 1, 18, false, L"HDR AVIF isn't supported yet: its colours and brightness would be wrong."},
        {"BT.2020", 1, 9, 13, false, L"Wide-gamut AVIF without a colour profile isn't supported yet."},
        {"Display P3", 1, 12, 13, false, L"Wide-gamut AVIF without a colour profile isn't supported yet."},
        {"crop", 1, 1, 13, true, L"AVIF files with a built-in crop aren't supported yet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvifFixture fixture{&source};
        fixture.frames = c.frames;
        fixture.primaries = c.primaries;
        fixture.transfer = c.transfer;
        fixture.crop = c.crop;
        EXPECT_EQ(failureOf(makeAvif(fixture)), c.sentence);
    }
}

TEST(AvifDecoder, DamagedOrOversizedFilesGiveTheLibrarysReason)
{
    const Picture source = letterF(16, 8);
    const std::vector<uint8_t> good = makeAvif(AvifFixture{&source});
    // Half of a valid file keeps a valid start but cuts off boxes the parser needs.
    const std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> noise(200);
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = uint8_t(i * 37 + 11);
    // The declared width ("ispe": size, type, version and flags, width, height) one over the limit.
    std::vector<uint8_t> tooWide = good;
    // The search finds the four-byte box type, leaving out the string's terminating zero. Skipping
    // the type and the version and flags (4 + 4 bytes) from there lands on the big-endian width.
    const auto ispe = std::search(tooWide.begin(), tooWide.end(), std::begin("ispe"), std::end("ispe") - 1);
    ASSERT_NE(ispe, tooWide.end());
    const uint8_t width[4] = {0, 0, 0xFF, 0xDD}; // 65,501
    std::copy_n(width, 4, ispe + 8);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::wstring sentence;
    };
    const std::wstring start = L"This AVIF is damaged, unsupported or too large (";
    // The library's own reason appears inside the parentheses; the oversized width gives the same
    // parsing reason as damaged boxes.
    const Case cases[] = {
        {"empty", {}, start + L"Invalid ftyp)."},
        {"noise", noise, start + L"BMFF parsing failed)."},
        {"truncated", truncated, start + L"BMFF parsing failed)."},
        {"wider than the limit", tooWide, start + L"BMFF parsing failed)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf(c.file), c.sentence);
    }
}

// Seeded, so a failing case replays: every damaged copy either decodes or gives a sentence.
TEST(AvifDecoder, RandomlyDamagedFilesNeverCrash)
{
    const Picture source = letterF(16, 8);
    const std::vector<uint8_t> good = makeAvif(AvifFixture{&source});
    uint32_t seed = 2026;
    // A linear congruential step: the comma operator updates seed in place and returns its upper
    // 24 bits, so every call advances one shared sequence.
    const auto next = [&] { return seed = seed * 1103515245 + 12345, seed >> 8; };
    for (int round = 0; round < 300; ++round) {
        std::vector<uint8_t> file = good;
        // Between one and four bytes are overwritten at random positions.
        const uint32_t changes = 1 + next() % 4;
        for (uint32_t i = 0; i < changes; ++i)
            file[next() % file.size()] = static_cast<uint8_t>(next());
        // Every third round also truncates the file to a random shorter length, which can be zero
        // bytes.
        if (round % 3 == 0)
            file.resize(next() % file.size());
        try {
            const Picture decoded = decodeAvif(file, 1);
            // A file that still decodes must give exactly four bytes per pixel. One that fails
            // must give a non-empty sentence ending with a full stop.
            EXPECT_EQ(decoded.pixels.size(), size_t(decoded.width) * decoded.height * 4) << "round " << round;
        } catch (const Failure& failure) {
            EXPECT_FALSE(failure.message.empty()) << "round " << round;
            EXPECT_EQ(failure.message.back(), L'.') << "round " << round;
        }
    }
}

TEST(AvifDecoder, AppliesTheContainersRotationThenItsMirror)
{
    const Picture source = quadrants(16, 8); // R G / B W
    struct Case {
        int rotation, mirror;
        uint32_t width, height;
        const char* corners; // top-left, top-right, bottom-left, bottom-right
    };
    // Tracing {1, 1}: irot 1 turns the 16 x 8 picture anticlockwise into 8 x 16 with corners G W R
    // B. imir 1 then swaps left and right to give W G B R. Mirroring first would have given R B G
    // W instead.
    const Case cases[] = {
        {-1, -1, 16, 8, "RGBW"}, {0, -1, 16, 8, "RGBW"}, {1, -1, 8, 16, "GWRB"}, {2, -1, 16, 8, "WBGR"},
        {3, -1, 8, 16, "BRWG"},  {-1, 1, 16, 8, "GRWB"}, {-1, 0, 16, 8, "BWRG"}, {1, 1, 8, 16, "WGBR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("irot " + std::to_string(c.rotation) + " imir " + std::to_string(c.mirror));
        AvifFixture fixture{&source};
        fixture.rotation = c.rotation;
        fixture.mirror = c.mirror;
        const Picture decoded = decodeAvif(makeAvif(fixture), 1);
        ASSERT_EQ(decoded.width, c.width);
        ASSERT_EQ(decoded.height, c.height);
        EXPECT_EQ(decoded.orientation, 1);
        // Samples sit one pixel inside each corner. Orientation must stay 1 because the transforms
        // are applied to the pixels themselves.
        const std::string corners = {quadrantAt(decoded, 1, 1), quadrantAt(decoded, c.width - 2, 1),
                                     quadrantAt(decoded, 1, c.height - 2),
                                     quadrantAt(decoded, c.width - 2, c.height - 2)};
        EXPECT_EQ(corners, c.corners);
    }
}

TEST(AvifDecoder, KeepsRgbProfilesEvenWithWideGamutCodePoints)
{
    const Picture source = letterF(16, 8);
    std::vector<uint8_t> grey = testing::rgbProfile();
    // Overwriting the colour-space field at byte 16 turns the RGB profile header into a grey one.
    std::copy_n("GRAY", 4, grey.begin() + 16);
    struct Case {
        const char* name;
        avifColorPrimaries primaries;
        std::vector<uint8_t> profile;
        bool kept;
    };
    const Case cases[] = {
        {"RGB, BT.2020", 9, testing::rgbProfile(), true},
        {"RGB, Display P3", 12, testing::rgbProfile(), true},
        {"grey", 1, grey, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AvifFixture fixture{&source};
        fixture.primaries = c.primaries;
        fixture.icc = c.profile;
        const Picture decoded = decodeAvif(makeAvif(fixture), 1);
        // An RGB profile is kept, and the wide-gamut code points then cause no refusal. The grey
        // profile is dropped while the picture still decodes.
        EXPECT_EQ(decoded.icc, c.kept ? c.profile : std::vector<uint8_t>());
    }
}

TEST(AvifEncoder, RoundTripsAtBothQualitySettings)
{
    struct Case {
        int quality;
        bool yuv444;
        avifPixelFormat format;
        const char* formatName;
        double tolerance;
    };
    // Quality 90 with the 4:4:4 flag must give YUV444, and quality 80 without it YUV420. The
    // chroma subsampling of YUV420 earns the looser tolerance.
    const Case cases[] = {
        {90, true, AVIF_PIXEL_FORMAT_YUV444, "YUV444", 3.0},
        {80, false, AVIF_PIXEL_FORMAT_YUV420, "YUV420", 8.0},
    };
    const Picture source = letterF(96, 64);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        const std::vector<uint8_t> file = encodeAvif(source, c.quality, c.yuv444, 4);
        const auto declared = testing::declarationOf(file);
        EXPECT_EQ(declared.yuvFormat, c.format);
        EXPECT_FALSE(declared.alpha);
        EXPECT_EQ(declared.primaries, 1);
        EXPECT_EQ(declared.transfer, 13);
        EXPECT_EQ(declared.matrix, 6);
        EXPECT_TRUE(declared.fullRange);
        EXPECT_TRUE(declared.icc.empty());

        const Picture decoded = decodeAvif(file, 4);
        ASSERT_EQ(decoded.width, 96u);
        ASSERT_EQ(decoded.height, 64u);
        EXPECT_LT(testing::meanColourDifference(decoded.pixels, source.pixels), c.tolerance);
#ifndef _WIN32
        const auto read = testing::readIndependently("avif", file);
        ASSERT_TRUE(read.ok) << read.output;
        EXPECT_EQ(read.fact("format"), c.formatName);
        EXPECT_EQ(read.fact("size"), "96 64");
        EXPECT_EQ(read.fact("mode"), "RGB") << "an opaque picture has no alpha plane";
        EXPECT_EQ(read.fact("color_primaries"), "1");
        EXPECT_EQ(read.fact("transfer_char"), "13");
        EXPECT_EQ(read.fact("matrix_coeffs"), "6");
        EXPECT_LT(testing::meanColourDifference(read.rgba, source.pixels), c.tolerance);
#endif
    }
}

TEST(AvifEncoder, OneTranslucentPixelBringsTheWholeAlphaPlaneLosslessly)
{
    Picture source = letterF(20, 10);
    // Pixel (7, 3) gets alpha 254 and the bottom row gets a ramp 0, 13, ..., 247. The alpha plane
    // therefore holds one near-opaque pixel and many distinct values.
    source.pixels[(3 * 20 + 7) * 4 + 3] = 254;
    for (uint32_t x = 0; x < 20; ++x)
        source.pixels[(9 * 20 + x) * 4 + 3] = uint8_t(x * 13);
    const std::vector<uint8_t> file = encodeAvif(source, 90, true, 1);
    EXPECT_TRUE(testing::declarationOf(file).alpha);
    const Picture decoded = decodeAvif(file, 1);
    // Alpha must come back byte for byte, while colours may differ.
    for (size_t i = 3; i < source.pixels.size(); i += 4)
        ASSERT_EQ(decoded.pixels[i], source.pixels[i]) << "pixel " << i / 4;
#ifndef _WIN32
    const auto read = testing::readIndependently("avif", file);
    ASSERT_TRUE(read.ok) << read.output;
    EXPECT_EQ(read.fact("mode"), "RGBA");
    ASSERT_EQ(read.rgba.size(), source.pixels.size());
    for (size_t i = 3; i < source.pixels.size(); i += 4)
        ASSERT_EQ(read.rgba[i], source.pixels[i]) << "pixel " << i / 4;
#endif
}

TEST(AvifEncoder, StoresTheProfileWithUnspecifiedCodePoints)
{
    Picture source = letterF(16, 16);
    source.icc = testing::rgbProfile();
    const std::vector<uint8_t> file = encodeAvif(source, 80, false, 2);
    const auto declared = testing::declarationOf(file);
    // With a profile present, primaries and transfer are written as 2 while the matrix stays 6,
    // and the profile bytes are stored unchanged.
    EXPECT_EQ(declared.primaries, 2);
    EXPECT_EQ(declared.transfer, 2);
    EXPECT_EQ(declared.matrix, 6);
    EXPECT_EQ(declared.icc, source.icc);
#ifndef _WIN32
    const auto read = testing::readIndependently("avif", file);
    ASSERT_TRUE(read.ok) << read.output;
    // 132 bytes is the size of the header that rgbProfile builds.
    EXPECT_EQ(read.fact("icc_profile"), "Present (132 bytes)");
#endif
}

TEST(AvifEncoder, AnyThreadCountWorks)
{
    const Picture source = letterF(1, 1);
    // Negative, zero and positive counts must all encode and decode a 1 x 1 picture without a
    // failure.
    for (int threads : {-5, 0, 1, 8}) {
        SCOPED_TRACE(threads);
        const Picture decoded = decodeAvif(encodeAvif(source, 90, true, threads), threads);
        EXPECT_EQ(decoded.width, 1u);
        EXPECT_EQ(decoded.height, 1u);
    }
}

} // namespace
} // namespace kestrove
