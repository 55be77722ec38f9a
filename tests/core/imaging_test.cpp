#include "core/imaging.h"

#include <objbase.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/failure.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// Made by imaging_fixtures.py before this test runs.
std::wstring fixtureFolder()
{
    std::wstring folder = L"Z:" IMAGING_FIXTURES_W;
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    return folder;
}

std::vector<uint8_t> fixture(const std::wstring& name)
{
    return readFile(fixtureFolder() + L"\\" + name);
}

std::vector<uint8_t> expectedPixels(const std::wstring& name)
{
    return fixture(name.substr(0, name.rfind(L'.')) + L".rgba");
}

// Some of Wine's imaging differs from Windows; those expectations say which is which.
bool underWine()
{
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

class Imaging : public ::testing::Test {
protected:
    // The conversion worker runs pictures in the multithreaded apartment.
    void SetUp() override { ASSERT_GE(CoInitializeEx(nullptr, COINIT_MULTITHREADED), 0); }
    void TearDown() override { CoUninitialize(); }

    std::wstring refusal(Format format, const std::vector<uint8_t>& file)
    {
        std::wstring notes;
        try {
            decodeWithWic(format, file, notes);
        } catch (const Failure& f) {
            return f.message;
        }
        return L"(decoded)";
    }
};

int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int most = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

} // namespace

TEST_F(Imaging, LosslessSourcesDecodeToExactlyThePixelsWritten)
{
    struct Case { const wchar_t* file; Format format; uint32_t width, height; };
    const Case cases[] = {
        {L"rgba.png", Format::png, 7, 5},    // straight alpha
        {L"rgba16.png", Format::png, 6, 4},  // 16 bits per sample
        {L"rgb8.tif", Format::tiff, 5, 3},
        {L"rgb16.tif", Format::tiff, 5, 4},
        {L"rgb24.bmp", Format::bmp, 5, 3},
        {L"rgb32.bmp", Format::bmp, 5, 3},   // the fourth byte of a plain 32-bit BMP is no alpha
        {L"single.gif", Format::gif, 5, 3},
        {L"largest.ico", Format::ico, 48, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::wstring notes;
        Picture picture = decodeWithWic(c.format, fixture(c.file), notes);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.pixels, expectedPixels(c.file));
        EXPECT_EQ(picture.orientation, 1);
        EXPECT_EQ(notes, L"");
    }
}

TEST_F(Imaging, ResolutionOrientationAndProfileComeWithThePicture)
{
    std::wstring notes;
    Picture photo = decodeWithWic(Format::jpg, fixture(L"photo.jpg"), notes);
    EXPECT_EQ(photo.width, 16u);
    EXPECT_EQ(photo.height, 8u);
    // Orientation is applied later, by the caller.
    EXPECT_EQ(photo.orientation, 6);
    EXPECT_EQ(photo.dpiX, 300);
    EXPECT_EQ(photo.dpiY, 300);
    EXPECT_TRUE(photo.icc.empty());
    // Lossy: two JPEG decoders may round differently, but not by much.
    EXPECT_LE(maxDifference(photo.pixels, expectedPixels(L"photo.jpg")), 4);

    // 300 x 150 DPI are stored per metre in PNG (11,811 and 5,906) and come back whole.
    Picture png = decodeWithWic(Format::png, fixture(L"rgba.png"), notes);
    EXPECT_EQ(png.dpiX, 300);
    EXPECT_EQ(png.dpiY, 150);

    Picture profiled = decodeWithWic(Format::png, fixture(L"rgba16.png"), notes);
    EXPECT_EQ(profiled.icc, fixture(L"srgb.icc"));
    EXPECT_EQ(notes, L"");
}

TEST_F(Imaging, ResolutionIsRoundedToWholeDots)
{
    // A BMP states pixels per metre for each axis. (A missing axis can't be shown here:
    // Wine's BMP decoder then reports 96 x 96 itself.)
    struct Case { uint32_t perMetreX, perMetreY; double dpiX, dpiY; };
    const Case cases[] = {
        {2815, 2815, 72, 72},   // 71.501 DPI
        {2814, 2814, 71, 71},   // 71.476 DPI
        {11811, 5906, 300, 150},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bmp = fixture(L"rgb24.bmp");
        for (int i = 0; i < 4; ++i) {
            bmp[38 + i] = uint8_t(c.perMetreX >> (8 * i));
            bmp[42 + i] = uint8_t(c.perMetreY >> (8 * i));
        }
        std::wstring notes;
        Picture picture = decodeWithWic(Format::bmp, bmp, notes);
        EXPECT_EQ(picture.dpiX, c.dpiX) << c.perMetreX << " x " << c.perMetreY;
        EXPECT_EQ(picture.dpiY, c.dpiY) << c.perMetreX << " x " << c.perMetreY;
    }
}

TEST_F(Imaging, IconGivesItsLargestThenDeepestThenEarliestEntry)
{
    std::wstring notes;
    Picture largest = decodeWithWic(Format::ico, fixture(L"largest.ico"), notes);
    EXPECT_EQ(largest.width, 48u);
    EXPECT_EQ(largest.pixels, fixture(L"largest.rgba"));

    Picture tie = decodeWithWic(Format::ico, fixture(L"tie.ico"), notes);
    EXPECT_EQ(tie.pixels, fixture(L"tie.rgba"));

    // Only the first 256 entries count, however large the 257th.
    Picture many = decodeWithWic(Format::ico, fixture(L"many.ico"), notes);
    EXPECT_EQ(many.width, 1u);
    EXPECT_EQ(many.pixels, fixture(L"many.rgba"));

    // Entries 32 x 32 at 8 bits, then 32 x 32 at 32 bits. Wine reports 32 bits for every
    // icon entry, so there the tie goes to the earlier one.
    Picture deeper = decodeWithWic(Format::ico, fixture(L"deeper.ico"), notes);
    EXPECT_EQ(deeper.width, 32u);
    EXPECT_EQ(deeper.pixels, fixture(underWine() ? L"deeper-8.rgba" : L"deeper-32.rgba"));
}

TEST_F(Imaging, LargePicturesArriveWholeThroughSeveralBands)
{
    std::wstring notes;
    Picture picture = decodeWithWic(Format::png, fixture(L"bands.png"), notes);
    ASSERT_EQ(picture.width, 2100u);
    ASSERT_EQ(picture.height, 1100u);
    std::vector<uint8_t> expected;
    expected.reserve(size_t(2100) * 1100 * 4);
    for (uint32_t y = 0; y < 1100; ++y)
        for (uint32_t x = 0; x < 2100; ++x)
            expected.insert(expected.end(), {uint8_t(x), uint8_t(y), uint8_t(x / 256 + 16 * (y / 256)), 255});
    const auto mismatch = std::mismatch(expected.begin(), expected.end(), picture.pixels.begin());
    EXPECT_EQ(mismatch.first, expected.end()) << "first difference at pixel " << (mismatch.first - expected.begin()) / 4;
}

TEST_F(Imaging, RefusalsSayWhatIsWrong)
{
    const std::wstring tooLarge = L"The image is too large (limit: 100 megapixels, 65,500 pixels per side).";
    const std::wstring cmyk = L"This CMYK image couldn't be colour-managed. Export it as RGB, then try again.";
    std::vector<uint8_t> png = fixture(L"rgba.png");
    std::vector<uint8_t> wideBmp = fixture(L"rgb24.bmp");
    wideBmp[18] = 0x70, wideBmp[19] = 0x11, wideBmp[20] = 0x01; // width 70,000

    struct Case { const char* what; Format format; std::vector<uint8_t> file; std::wstring message; };
    const Case cases[] = {
        {"animated GIF", Format::gif, fixture(L"animated.gif"),
         L"Animated GIF isn't supported: only one frame would survive."},
        {"two-page TIFF", Format::tiff, fixture(L"pages.tif"),
         L"Multi-page TIFF isn't supported yet: only one page would survive."},
        // No HEIF decoder here (Wine has none; Windows needs the store extension).
        {"HEIC", Format::heic, bytesOf(std::string("\0\0\0\x18" "ftypheic\0\0\0\0mif1heic", 24) + "rest"),
         L"Windows can't read HEIC yet. Install \"HEIF Image Extensions\" from the Microsoft Store, then try again."},
        // Without an embedded profile there is nothing to convert from; Wine also gives
        // no colour context for a JPEG that has one, so no CMYK source ever decodes there.
        {"CMYK JPEG", Format::jpg, fixture(L"cmyk.jpg"), cmyk},
        {"CMYK TIFF", Format::tiff, fixture(L"cmyk.tif"), cmyk},
        {"truncated PNG", Format::png, fixture(L"truncated.png"), L"This PNG is damaged, incomplete or unsupported."},
        {"PNG under 24 bytes", Format::png, std::vector<uint8_t>(png.begin(), png.begin() + 23),
         L"This PNG is damaged, incomplete or unsupported."},
        {"PNG header 0 x 100", Format::png, [&] { auto f = png; f[19] = 0, f[23] = 100; return f; }(),
         L"The image is damaged or empty."},
        {"PNG header 65,501 x 1", Format::png,
         [&] { auto f = png; f[17] = 0, f[18] = 0xFF, f[19] = 0xDD, f[23] = 1; return f; }(), tooLarge},
        {"BMP 70,000 wide", Format::bmp, wideBmp, tooLarge},
        {"junk JPEG", Format::jpg, bytesOf("\xFF\xD8\xFF\xE0 certainly not a picture"),
         L"This JPG is damaged, incomplete or unsupported."},
        {"junk TIFF", Format::tiff, bytesOf(std::string("II*\0\xFF\xFF\0\0 junk", 13)),
         L"This TIFF is damaged, incomplete or unsupported."},
        {"junk GIF", Format::gif, bytesOf("GIF89a junk"), L"This GIF is damaged, incomplete or unsupported."},
        {"junk BMP", Format::bmp, bytesOf("BM junk"), L"This BMP is damaged, incomplete or unsupported."},
        {"junk ICO", Format::ico, bytesOf(std::string("\0\0\1\0\1\0 junk", 11)),
         L"This ICO is damaged, incomplete or unsupported."},
        // Never reaches here from the conversion entry, which refuses empty files first.
        {"empty file", Format::png, {}, L"The image couldn't be processed (input memory, 0x80070057)."},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.format, c.file), c.message) << c.what;
}
