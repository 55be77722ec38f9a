// WebP both ways, against files made by the webp tools and Pillow (see
// make_webp_fixtures.sh) and, natively, against the tools' own readers.
#include "codecs/webp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "core/failure.h"

using namespace kestrove;
using Bytes = std::vector<uint8_t>;

namespace {

// fixturePath joins the WEBP_FIXTURES folder, fixed at build time, with a file name. On Windows
// builds it also turns every slash into a backslash and puts Z: in front, so "/src/fx/a.webp"
// becomes "Z:\src\fx\a.webp".
std::string fixturePath(const std::string& name)
{
    std::string path = std::string(WEBP_FIXTURES) + "/" + name;
#ifdef _WIN32
    // Under Wine the build machine's root is drive Z:.
    std::replace(path.begin(), path.end(), '/', '\\');
    path = "Z:" + path;
#endif
    return path;
}

Bytes readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // gtest's ASSERT can't be used in a function that returns a value. So a missing file is
    // recorded as a failure here, and the empty vector that comes back then also fails the
    // caller's comparisons.
    EXPECT_TRUE(in.good()) << path;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes fixture(const std::string& name) { return readBytes(fixturePath(name)); }

template <typename Call>
std::wstring failureOf(Call call)
{
    // Only Failure is caught, so any other exception reaches gtest as an error. When the call
    // returns normally, the marker text can never equal an expected sentence, and the comparison
    // fails with a readable message.
    try {
        call();
    } catch (const Failure& failure) {
        return failure.message;
    }
    return L"(no failure)";
}

// A picture whose every pixel differs, with fully transparent pixels that keep a colour.
Picture patterned(uint32_t width, uint32_t height, bool opaque)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            // Alpha is 0 wherever (x + 2y) % 4 == 0, for example at (0,0) and (2,1). Elsewhere it
            // is 60 × ((x + y) % 5), so it is one of 0, 60, 120, 180 or 240; at (1,0) it is 60.
            // The colour channels are filled even where alpha is 0, which is what the lossless
            // test relies on.
            const uint8_t alpha = opaque ? 255 : ((x + 2 * y) % 4 == 0 ? 0 : uint8_t(60 * ((x + y) % 5)));
            // The uint8_t casts wrap the channel values modulo 256. At x = 7, y = 0, red is 259,
            // which wraps to 3.
            picture.pixels.insert(picture.pixels.end(),
                                  {uint8_t(x * 37 + y), uint8_t(y * 53 + 7), uint8_t(x * y * 11 + 90), alpha});
        }
    return picture;
}

// Smooth colours, as photographs have them, so lossy coding stays close.
Picture gradient(uint32_t width, uint32_t height)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            picture.pixels.insert(picture.pixels.end(), {uint8_t(x * 255 / width), uint8_t(y * 255 / height),
                                                         uint8_t(200 - x * 100 / width), uint8_t(255 - y * 5)});
    return picture;
}

// The offset of a RIFF chunk's payload, or 0.
size_t findChunk(const Bytes& file, const char* code, size_t* length = nullptr)
{
    // Chunks start after the 12-byte RIFF header. Each chunk has a 4-byte code, then a
    // little-endian 32-bit payload size, then the payload.
    for (size_t at = 12; at + 8 <= file.size();) {
        // The top byte is widened to size_t before it is shifted by 24, so the shift is not done
        // in int.
        const size_t size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 | size_t(file[at + 7]) << 24;
        if (std::equal(code, code + 4, file.begin() + ptrdiff_t(at))) {
            if (length) *length = size;
            return at + 8;
        }
        // An odd payload is followed by one padding byte. A 7-byte payload therefore moves the
        // scan forward 8 + 7 + 1 = 16 bytes.
        at += 8 + size + (size & 1);
    }
    // The earliest possible payload starts at offset 20, so 0 can stand for "not found".
    return 0;
}

int maxDifference(const Bytes& a, const Bytes& b)
{
    int most = 0;
    // Only the common length is compared. The result is the largest absolute difference between
    // bytes, with the alpha bytes included.
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

} // namespace

// Every fixture must decode to exactly the stored RGBA. The EXIF fixtures must report orientations
// 2 to 8, and the others must report 1. DPI must come out 0 for all of them.
TEST(DecodeWebp, FilesFromOtherEncoders)
{
    struct Case {
        const char* file;
        uint32_t width, height;
        const char* pixels;  // raw RGBA that must come out exactly
        const char* profile; // expected profile bytes, or "" for none
        int32_t orientation;
    };
    const Case cases[] = {
        {"lossless.webp", 7, 5, "src.rgba", "", 1},
        {"lossy.webp", 9, 6, "lossy.rgba", "", 1},            // as dwebp decodes it
        {"lossy_alpha.webp", 7, 5, "lossy_alpha.rgba", "", 1},
        {"icc_rgb.webp", 7, 5, "src.rgba", "rgb.icc", 1},
        {"icc_gray.webp", 7, 5, "src.rgba", "", 1}, // not an RGB profile: dropped
        {"icc_cmyk.webp", 7, 5, "src.rgba", "", 1},
        {"exif2.webp", 7, 5, "src.rgba", "", 2},
        {"exif3.webp", 7, 5, "src.rgba", "", 3},
        {"exif4.webp", 7, 5, "src.rgba", "", 4},
        {"exif5.webp", 7, 5, "src.rgba", "", 5},
        {"exif6.webp", 7, 5, "src.rgba", "", 6},
        {"exif7.webp", 7, 5, "src.rgba", "", 7},
        {"exif8.webp", 7, 5, "src.rgba", "", 8},
        {"pillow_exif6.webp", 7, 5, "src.rgba", "", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Picture picture = decodeWebp(fixture(c.file));
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.pixels, fixture(c.pixels));
        // An empty profile name means the decoded picture must carry no profile bytes at all.
        EXPECT_EQ(picture.icc, *c.profile ? fixture(c.profile) : Bytes());
        EXPECT_EQ(picture.orientation, c.orientation);
        EXPECT_EQ(picture.dpiX, 0.0);
        EXPECT_EQ(picture.dpiY, 0.0);
    }
}

TEST(DecodeWebp, BrokenAndAnimatedFilesGiveASentence)
{
    const Bytes lossy = fixture("lossy.webp");
    const Bytes lossless = fixture("lossless.webp");
    // cut keeps the first size bytes. changed takes its own copy of the file and replaces one byte
    // in it.
    auto cut = [](const Bytes& file, size_t size) { return Bytes(file.begin(), file.begin() + ptrdiff_t(size)); };
    auto changed = [](Bytes file, size_t at, uint8_t value) {
        file[at] = value;
        return file;
    };
    const std::wstring damaged = L"This WebP is damaged or incomplete.";
    struct Case {
        const char* what;
        Bytes file;
        std::wstring sentence;
    };
    const Case cases[] = {
        {"empty", {}, damaged},
        {"not a WebP", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, damaged},
        {"RIFF header only", cut(lossy, 12), damaged},
        {"lossy header readable, bitstream cut", cut(lossy, lossy.size() / 2), damaged},
        {"lossy without its last byte", cut(lossy, lossy.size() - 1), damaged},
        {"lossless header readable, bitstream cut", cut(lossless, lossless.size() - 10), damaged},
        {"RIFF became RIFX", changed(lossy, 3, 'X'), damaged},
        {"WEBP became WEBQ", changed(lossy, 11, 'Q'), damaged},
        {"lossless signature byte 0x2F zeroed", changed(lossless, 20, 0), damaged},
        {"animated, first frame valid", fixture("animated.webp"),
         L"Animated WebP isn't supported: only one frame would survive."},
    };
    // Each broken file must give the same damaged sentence. Byte 3 is the last letter of RIFF,
    // byte 11 is the last letter of WEBP, and byte 20 is the first payload byte of the first
    // chunk. Only the animated fixture has a sentence of its own.
    for (const Case& c : cases)
        EXPECT_EQ(failureOf([&] { decodeWebp(c.file); }), c.sentence) << c.what;
}

TEST(EncodeWebp, LosslessKeepsEveryPixelAndTheColourUnderTransparency)
{
    // The sizes cover a single pixel, a single column, a single row and odd sides. Because alpha
    // includes fully transparent pixels, exact equality of all four channels proves that colour
    // under alpha 0 survives.
    for (auto [width, height] : {std::pair{1u, 1u}, {1u, 9u}, {9u, 1u}, {13u, 5u}, {64u, 33u}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Picture source = patterned(width, height, false);
        const Bytes file = encodeWebp(source, true);
        EXPECT_NE(findChunk(file, "VP8L"), 0u);
        const Picture back = decodeWebp(file);
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        EXPECT_EQ(back.pixels, source.pixels);
    }
}

// Both pictures have alpha below 255, so both lossy files must carry a "VP8 " chunk and an ALPH
// chunk. Colour closeness is bounded only for the gradient, because the patterned picture changes
// sharply from pixel to pixel.
TEST(EncodeWebp, LossyStaysCloseAndKeepsAlpha)
{
    const Picture smooth = gradient(32, 24);
    const Picture translucent = patterned(32, 24, false);
    for (const Picture* source : {&smooth, &translucent}) {
        const Bytes file = encodeWebp(*source, false);
        EXPECT_NE(findChunk(file, "VP8 "), 0u);
        EXPECT_NE(findChunk(file, "ALPH"), 0u);
        const Picture back = decodeWebp(file);
        // This is an ASSERT, not an EXPECT, because the alpha loop below indexes the source by the
        // decoded picture's size.
        ASSERT_EQ(back.pixels.size(), source->pixels.size());
        Bytes alphaIn, alphaOut;
        for (size_t i = 3; i < back.pixels.size(); i += 4) {
            alphaIn.push_back(source->pixels[i]);
            alphaOut.push_back(back.pixels[i]);
        }
        EXPECT_EQ(alphaOut, alphaIn); // alpha at quality 100 is stored losslessly
        if (source == &smooth) {
            EXPECT_LE(maxDifference(back.pixels, source->pixels), 12);
        }
    }
}

// Without a profile, the lossless file has VP8L as its first chunk. With a profile, the first
// chunk must be VP8X, its first payload byte must have bit 0x20 set, and the ICCP payload must
// match the profile byte for byte, both in the raw file and after decoding.
TEST(EncodeWebp, ProfileTravelsInTheIccpChunk)
{
    Picture source = patterned(5, 4, false);
    const Bytes plain = encodeWebp(source, true);
    EXPECT_EQ(findChunk(plain, "ICCP"), 0u);
    EXPECT_EQ(std::string(plain.begin() + 12, plain.begin() + 16), "VP8L"); // simple format

    source.icc = fixture("rgb.icc");
    for (bool lossless : {true, false}) {
        const Bytes file = encodeWebp(source, lossless);
        ASSERT_EQ(std::string(file.begin() + 12, file.begin() + 16), "VP8X");
        EXPECT_TRUE(file[20] & 0x20) << "the extended header announces the profile";
        size_t length = 0;
        const size_t at = findChunk(file, "ICCP", &length);
        ASSERT_NE(at, 0u);
        EXPECT_EQ(Bytes(file.begin() + ptrdiff_t(at), file.begin() + ptrdiff_t(at + length)), source.icc);
        EXPECT_EQ(decodeWebp(file).icc, source.icc);
    }
}

TEST(EncodeWebp, SidesUpTo16383)
{
    // 16383 is the largest side that is accepted. Going one past it in either direction, or using
    // 70000 × 70000, must give the size sentence.
    const Picture wide = patterned(16383, 1, true);
    const Picture back = decodeWebp(encodeWebp(wide, true));
    EXPECT_EQ(back.width, 16383u);
    EXPECT_EQ(back.pixels, wide.pixels);

    const std::wstring tooLarge = L"WebP can't be larger than 16,383 pixels per side.";
    Picture over; // no pixels: the sides are refused before the library sees them
    for (auto [width, height] : {std::pair{16384u, 1u}, {1u, 16384u}, {70000u, 70000u}}) {
        over.width = width;
        over.height = height;
        EXPECT_EQ(failureOf([&] { encodeWebp(over, true); }), tooLarge) << width << " x " << height;
    }
}

TEST(EncodeWebp, LibraryErrorsBecomeSentences)
{
    Picture flat; // a side of 0 is a dimension the library refuses (its code 5)
    flat.width = 0;
    flat.height = 1;
    flat.pixels = {1, 2, 3, 4};
    EXPECT_EQ(failureOf([&] { encodeWebp(flat, true); }), L"WebP encoding failed (code 5).");
    // The same library code comes back as the same sentence, whether the path is lossless or
    // lossy.
    EXPECT_EQ(failureOf([&] { encodeWebp(flat, false); }), L"WebP encoding failed (code 5).");
}

#ifndef _WIN32
namespace {

void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

// Outputs are written beside the fixtures, with an "out-" prefix on the name.
std::string outputPath(const std::string& name) { return std::string(WEBP_FIXTURES) + "/out-" + name; }

// stderr is merged into the captured text, which is read in 4096-byte blocks. A non-zero exit
// status fails the test and prints the command with its output. If popen fails, the text comes
// back empty.
std::string commandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command << "\n" << text;
    }
    return text;
}

// The RGBA pixels dwebp makes of a file.
Bytes dwebpPixels(const std::string& webp)
{
    // dwebp writes a PAM file. Everything after the header's ENDHDR line is taken as pixel bytes,
    // and without that line the result is empty, which then fails the size check.
    commandOutput("dwebp -quiet '" + webp + "' -pam -o '" + webp + ".pam'");
    const Bytes pam = readBytes(webp + ".pam");
    const std::string end = "ENDHDR\n";
    const auto body = std::search(pam.begin(), pam.end(), end.begin(), end.end());
    return body == pam.end() ? Bytes() : Bytes(body + ptrdiff_t(end.size()), pam.end());
}

} // namespace

// Each encoded file is checked by webpinfo for errors, for its format or width, and for ICCP
// presence. Its pixels are then read back through dwebp, and any profile is extracted with
// webpmux.
TEST(EncodeWebp, IndependentReadersAcceptTheOutput)
{
    struct Case {
        const char* name;
        Picture picture;
        bool lossless;
        bool withProfile;
        const char* format; // as webpinfo names it
    };
    Case cases[] = {
        {"lossless.webp", patterned(13, 5, false), true, false, "Format: Lossless"},
        {"lossless-icc.webp", patterned(13, 5, false), true, true, "Format: Lossless"},
        {"lossy.webp", gradient(13, 5), false, false, "Format: Lossy"},
        {"lossy-alpha-icc.webp", patterned(13, 5, false), false, true, "Format: Lossy"},
        {"wide.webp", patterned(16383, 1, true), true, false, "Width: 16383"},
    };
    const Bytes profile = fixture("rgb.icc");
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.withProfile) c.picture.icc = profile;
        const std::string path = outputPath(c.name);
        writeBytes(path, encodeWebp(c.picture, c.lossless));

        const std::string info = commandOutput("webpinfo '" + path + "'");
        EXPECT_NE(info.find("No error detected."), std::string::npos) << info;
        EXPECT_NE(info.find(c.format), std::string::npos) << info;
        // This comparison works both ways: a file without a profile must not report "ICCP: 1".
        EXPECT_EQ(info.find("ICCP: 1") != std::string::npos, c.withProfile) << info;

        const Bytes pixels = dwebpPixels(path);
        ASSERT_EQ(pixels.size(), c.picture.pixels.size());
        if (c.lossless) {
            EXPECT_EQ(pixels, c.picture.pixels);
        } else {
            // Lossy output can't equal the source, so dwebp's pixels are compared with this
            // program's own decode of the same file.
            EXPECT_EQ(pixels, decodeWebp(readBytes(path)).pixels); // the same library, the same pixels
        }
        if (c.withProfile) {
            commandOutput("webpmux -get icc '" + path + "' -o '" + path + ".icc'");
            EXPECT_EQ(readBytes(path + ".icc"), profile);
        }
    }
}
#endif
