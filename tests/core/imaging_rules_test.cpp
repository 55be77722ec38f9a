/*
 * Tests the pure size, header, band, icon-score and resolution rules by calling each with chosen
 * numbers and comparing the results. Size and PNG header refusals arrive as a thrown Failure, and
 * its message becomes a verdict string, so each case table compares one string, with "(accepted)"
 * standing for no throw. The PNG cases are built byte by byte: the signature, a big-endian chunk
 * length, the chunk type, then width and height as four big-endian bytes each.
 */
#include "core/imaging_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"

using namespace kestrove;

namespace {

// The verdict for no throw, kept apart from the two refusal sentences below.
const std::wstring accepted = L"(accepted)";
const std::wstring empty = L"The image is damaged or empty.";
const std::wstring tooLarge = L"The image is too large (limit: 100 megapixels, 65,500 pixels per side).";

std::wstring sizeVerdict(uint32_t width, uint32_t height)
{
    // Only a Failure is caught; any other exception type leaves the test.
    try {
        checkPictureSize(width, height);
    } catch (const Failure& f) {
        return f.message;
    }
    return accepted;
}

std::string be32(uint32_t v)
{
    // Most significant byte first: be32(13) gives 00 00 00 0D, the length field that comes before
    // the chunk type.
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

const std::string signature = "\x89PNG\r\n\x1a\n";

std::string ihdr(uint32_t width, uint32_t height)
{
    // 8 signature bytes, 4 length bytes and 4 type bytes put the width at offset 16 and the height
    // at offset 20, so a 24-byte prefix still holds both sides. The length 5 keeps the embedded
    // zero bytes, which a plain literal would stop at.
    return signature + be32(13) + "IHDR" + be32(width) + be32(height) + std::string("\x08\x06\0\0\0", 5);
}

std::wstring headerVerdict(const std::string& bytes)
{
    try {
        precheckPngHeader(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    } catch (const Failure& f) {
        return f.message;
    }
    return accepted;
}

} // namespace

// Each side must be from 1 to 65,500 and the area at most 100,000,000. So 10,000 x 10,000 passes
// exactly at the limit and 10,000 x 10,001 is over it. 65,500 x 65,500 fits each side but not the
// area. A zero side gives the empty message even when the other side is too large, as in 0 x
// 70,000.
TEST(ImagingRules, LimitsAreInclusiveAndRefuseEmptySides)
{
    struct Case { uint32_t width, height; const std::wstring& verdict; };
    const Case cases[] = {
        {1, 1, accepted},           {65500, 1, accepted},   {1, 65500, accepted},
        {10000, 10000, accepted},   {65501, 1, tooLarge},   {1, 65501, tooLarge},
        {10000, 10001, tooLarge},   {65500, 65500, tooLarge}, {0, 100, empty},
        {100, 0, empty},            {0, 70000, empty},      {0xFFFFFFFF, 0xFFFFFFFF, tooLarge},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sizeVerdict(c.width, c.height), c.verdict) << c.width << " x " << c.height;
}

// A verdict comes only when the signature and an IHDR type come first and all 24 bytes are
// present. Otherwise precheckPngHeader is expected to throw nothing, even for a 0 x 0 IHDR cut to
// 23 bytes.
TEST(ImagingRules, PngHeaderIsJudgedOnlyWhenItIsAPngWithIhdrFirst)
{
    struct Case { const char* what; std::string bytes; const std::wstring& verdict; };
    const Case cases[] = {
        {"0 x 100", ihdr(0, 100), empty},
        {"65,501 x 1", ihdr(65501, 1), tooLarge},
        {"10,000 x 10,000", ihdr(10000, 10000), accepted},
        {"10,000 x 10,001", ihdr(10000, 10001), tooLarge},
        {"exactly 24 bytes", ihdr(0, 0).substr(0, 24), empty},
        {"23 bytes", ihdr(0, 0).substr(0, 23), accepted},
        {"first chunk not IHDR", signature + be32(13) + "gAMA" + be32(0) + be32(0), accepted},
        {"no PNG signature", "\x89PNX\r\n\x1a\n" + ihdr(0, 0).substr(8), accepted},
        {"nothing", "", accepted},
    };
    for (const Case& c : cases) EXPECT_EQ(headerVerdict(c.bytes), c.verdict) << c.what;
}

// A band is 8,388,608 bytes of 4-byte pixels. At 20,000 wide a row is 80,000 bytes, and 104.8 rows
// round down to 104. At 65,500 wide a row is 262,000 bytes, giving 32. The result is capped by the
// height and never drops below 1.
TEST(ImagingRules, BandsHoldUpTo8MiBButAtLeastOneRow)
{
    struct Case { uint32_t width, height, rows; };
    const Case cases[] = {
        {20000, 5000, 104}, // 8,388,608 / 80,000
        {65500, 1000, 32},
        {65500, 10, 10},    // never more than the picture has
        {1, 1, 1},
        {1, 3000000, 2097152},
        {3000000, 2, 1},    // a row wider than a band still goes in one piece
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowsPerBand(c.width, c.height), c.rows) << c.width << " x " << c.height;
}

TEST(ImagingRules, IcoScoresPreferSizeThenDepth)
{
    // A larger area wins over a deeper entry: 256 x 256 at 1 bit beats 255 x 256 at 32 bits.
    EXPECT_GT(icoFrameScore(32, 32, 8), icoFrameScore(16, 16, 32));
    EXPECT_GT(icoFrameScore(32, 32, 32), icoFrameScore(32, 32, 8));
    EXPECT_GT(icoFrameScore(256, 256, 1), icoFrameScore(255, 256, 32));
    // 65,500 x 65,500 is 4,290,250,000 pixels; times 1,000, plus the depth 32, gives a score
    // beyond 32 bits.
    EXPECT_EQ(icoFrameScore(65500, 65500, 32), 4290250000000ull + 32);
}

TEST(ImagingRules, ResolutionRoundsHalvesUp)
{
    struct Case { double dpi, rounded; };
    // Halves round up, so 71.5 gives 72 and 0.5 gives 1, while 71.49 gives 71 and 299.9994 gives
    // 300.
    const Case cases[] = {{71.5, 72}, {71.49, 71}, {299.9994, 300}, {96.0119, 96}, {0.5, 1}, {72, 72}};
    for (const Case& c : cases) EXPECT_EQ(roundedDpi(c.dpi), c.rounded) << c.dpi;
}
