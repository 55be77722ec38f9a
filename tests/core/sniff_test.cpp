#include "core/sniff.h"

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"

using namespace kestrove;

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string be32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string pngChunk(const std::string& type, uint32_t length)
{
    return be32(length) + type + std::string(length, '\0') + "CRC!";
}

const std::string pngSignature = "\x89PNG\r\n\x1a\n";

std::wstring refusal(const std::vector<uint8_t>& bytes)
{
    try {
        sniffImageFormat(bytes);
    } catch (const Failure& f) {
        return f.message;
    }
    return L"(accepted)";
}

const std::wstring notAnImage = L"This file isn't an image Kestrove can read.";
const std::wstring animatedPng = L"Animated PNG isn't supported: only one frame would survive.";

} // namespace

TEST(Sniff, Signatures)
{
    struct Case { std::string bytes; Format format; };
    const Case cases[] = {
        {pngSignature + pngChunk("IHDR", 13) + pngChunk("IDAT", 2), Format::png},
        {pngSignature, Format::png},
        {"\xFF\xD8\xFF", Format::jpg},
        {std::string("RIFF\x10\0\0\0WEBP", 12), Format::webp},
        {"GIF87a", Format::gif},
        {"GIF89a..", Format::gif},
        {std::string("II\x2A\0", 4), Format::tiff},
        {std::string("MM\0\x2A", 4), Format::tiff},
        {"BM", Format::bmp},
        {std::string("\0\0\1\0", 4), Format::ico},
    };
    for (const auto& c : cases) EXPECT_EQ(sniffImageFormat(bytesOf(c.bytes)), c.format) << c.bytes;
}

TEST(Sniff, RefusesWhatIsNoImage)
{
    const std::string cases[] = {
        "x",                       // one byte
        "RIFF\x10\0\0\0WAVE",      // RIFF but not WebP
        "\xFF\xD8",                // JPEG start cut short
        "GIF88a",
        "RIFF\0\0\0\0WEB",         // 11 bytes
        std::string("\0\0\2\0", 4), // cursor, not icon
    };
    for (const auto& c : cases) EXPECT_EQ(refusal(bytesOf(c)), notAnImage) << c;
}

TEST(Sniff, AnimatedPngOnlyBeforeFirstImageData)
{
    std::string head = pngSignature + pngChunk("IHDR", 13);
    EXPECT_EQ(refusal(bytesOf(head + pngChunk("acTL", 8) + pngChunk("IDAT", 2))), animatedPng);
    EXPECT_EQ(sniffImageFormat(bytesOf(head + pngChunk("IDAT", 2) + pngChunk("acTL", 8))), Format::png);
    // The type is tested before the length: an acTL that runs past the end still refuses.
    EXPECT_EQ(refusal(bytesOf(head + be32(1000) + "acTL")), animatedPng);
    // A chunk that does not fit ends the walk without refusal.
    EXPECT_EQ(sniffImageFormat(bytesOf(head + be32(1000) + "tEXt" + "short" + pngChunk("acTL", 8))),
              Format::png);
    // A length near 2^32 must not wrap the position.
    EXPECT_EQ(sniffImageFormat(bytesOf(head + be32(0xFFFFFFF8u) + "tEXt" + std::string(16, 'x'))),
              Format::png);
}

TEST(Sniff, BrandDecision)
{
    auto ftyp = [](const std::string& major, const std::vector<std::string>& compatible, int sizeDelta = 0) {
        std::string body = major + be32(0);
        for (const auto& b : compatible) body += b;
        uint32_t size = uint32_t(8 + body.size() + sizeDelta);
        return bytesOf(be32(size) + "ftyp" + body + "moremoremore");
    };
    EXPECT_EQ(sniffImageFormat(ftyp("mif1", {"mif1", "heic"})), Format::heic);
    EXPECT_EQ(sniffImageFormat(ftyp("mif1", {"mif1", "avif"})), Format::avif);
    EXPECT_EQ(sniffImageFormat(ftyp("heic", {"mif1", "avis"})), Format::avif); // avif wins anywhere
    EXPECT_EQ(sniffImageFormat(ftyp("avif", {})), Format::avif);
    EXPECT_EQ(sniffImageFormat(ftyp("hevx", {})), Format::heic);
    EXPECT_EQ(refusal(ftyp("mif1", {"mif1", "msf1"})), notAnImage);
    // A brand only partly inside the box is not read.
    EXPECT_EQ(refusal(ftyp("mif1", {"mif1", "heic"}, -2)), notAnImage);
    // Box sizes 0 and 1 (to the end, 64-bit size) refuse; so does a file of 11 bytes.
    EXPECT_EQ(refusal(bytesOf(be32(0) + "ftypavif" + be32(0) + "avif")), notAnImage);
    EXPECT_EQ(refusal(bytesOf(be32(1) + "ftypavif" + be32(0) + "avif")), notAnImage);
    EXPECT_EQ(refusal(bytesOf(be32(12) + "ftypavi")), notAnImage);
    // ftyp decides alone: later signatures are not tried.
    EXPECT_EQ(refusal(bytesOf(be32(16) + "ftypmif1" + be32(0) + "BM")), notAnImage);
}
