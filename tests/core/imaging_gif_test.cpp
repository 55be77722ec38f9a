#include "core/imaging.h"

#include <objbase.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// imaging_gif_check.py reads what this test writes here with an independent decoder.
std::wstring outputFolder()
{
    std::wstring folder = L"Z:" IMAGING_GIF_OUT_W;
    std::replace(folder.begin(), folder.end(), L'/', L'\\');
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

Picture picture(uint32_t width, uint32_t height, uint8_t (*channel)(uint32_t x, uint32_t y, int c))
{
    Picture p;
    p.width = width;
    p.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c) p.pixels.push_back(channel(x, y, c));
    return p;
}

// More colours than a palette holds.
uint8_t gradient(uint32_t x, uint32_t y, int c)
{
    const uint32_t values[4] = {x * 4, y * 5, (x + y) * 2 + 40, 255};
    return uint8_t(values[c]);
}

// Four colours, semi-transparent: written as if opaque, colours unchanged.
uint8_t fourColoursSeeThrough(uint32_t x, uint32_t y, int c)
{
    static const uint8_t colours[4][3] = {{200, 10, 10}, {10, 200, 10}, {10, 10, 200}, {250, 250, 0}};
    return c == 3 ? uint8_t(60 * ((x + y) % 4) + 10) : colours[(x + 2 * y) % 4][c];
}

// An asymmetric picture of few colours, to catch flips and swapped channels.
uint8_t redFOnBlue(uint32_t x, uint32_t y, int c)
{
    const bool ink = x == 1 || (y == 1 && x < 6) || (y == 4 && x < 4);
    static const uint8_t red[4] = {230, 20, 30, 255}, blue[4] = {20, 40, 210, 255};
    return ink ? red[c] : blue[c];
}

uint8_t grey(uint32_t x, uint32_t y, int c)
{
    return c == 3 ? 255 : uint8_t(100 + 10 * x + 3 * y);
}

class GifOutput : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GE(CoInitializeEx(nullptr, COINIT_MULTITHREADED), 0); }
    void TearDown() override { CoUninitialize(); }
};

} // namespace

TEST_F(GifOutput, IsOneFrameOfTheSameSizeWithOpaqueColours)
{
    // A palette built from a picture of few colours holds them all. Wine's palette builder
    // keeps them only to within a few levels, so colours are compared with that margin.
    struct Case { const wchar_t* name; Picture source; bool fewColours; };
    const Case cases[] = {
        {L"gradient", picture(64, 48, gradient), false},
        {L"see-through", picture(7, 5, fourColoursSeeThrough), true},
        {L"f", picture(8, 6, redFOnBlue), true},
        {L"one-pixel", picture(1, 1, grey), true},
        {L"column", picture(1, 9, grey), true},
        {L"row", picture(9, 1, grey), true},
    };
    const std::wstring folder = outputFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> gif = encodeGif(c.source);
        ASSERT_GE(gif.size(), 6u);
        EXPECT_EQ(std::string(gif.begin(), gif.begin() + 3), "GIF");

        std::wstring notes;
        Picture back = decodeWithWic(Format::gif, gif, notes); // also refuses a second frame
        EXPECT_EQ(back.width, c.source.width);
        EXPECT_EQ(back.height, c.source.height);
        std::vector<uint8_t> opaque = c.source.pixels;
        for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
        ASSERT_EQ(back.pixels.size(), opaque.size());
        int largest = 0;
        uint64_t total = 0;
        for (size_t i = 0; i < opaque.size(); ++i) {
            const int difference = std::abs(back.pixels[i] - opaque[i]);
            largest = std::max(largest, difference);
            total += difference;
        }
        if (c.fewColours) {
            EXPECT_LE(largest, 8);
        } else {
            EXPECT_LE(double(total) / double(opaque.size()), 8.0);
        }

        const std::string kind = c.fewColours ? "few" : "many";
        writeFile(folder + L"\\" + c.name + L".gif", gif);
        writeFile(folder + L"\\" + c.name + L".rgba", opaque);
        writeFile(folder + L"\\" + c.name + L".txt",
                  std::to_string(c.source.width) + " " + std::to_string(c.source.height) + " " + kind + "\n");
    }
}
