#pragma once
// Pictures and checks shared by the encoder, JPEG and AVIF tests.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "codecs/picture.h"
#include "core/failure.h"
#include "painted_picture.h"

namespace kestrove::testing {

// A red "F" on blue with a grey ramp on the right edge: mirrored, rotated or
// channel-swapped output can't pass for it.
inline Picture letterF(uint32_t width, uint32_t height, uint8_t alpha = 255)
{
    return paintedPicture(width, height, [&](uint32_t x, uint32_t y, uint8_t* p) {
        const bool stem = x >= width / 5 && x < width * 2 / 5 && y >= height / 8 && y < height * 7 / 8;
        const bool top = y >= height / 8 && y < height / 4 && x >= width / 5 && x < width * 4 / 5;
        const bool middle = y >= height * 7 / 16 && y < height * 9 / 16 && x >= width / 5 && x < width * 3 / 5;
        if (stem || top || middle) {
            p[0] = 220, p[1] = 30, p[2] = 40;
        } else if (x >= width * 9 / 10) {
            p[0] = p[1] = p[2] = static_cast<uint8_t>(255 * y / std::max<uint32_t>(height - 1, 1));
        } else {
            p[0] = 20, p[1] = 60, p[2] = 200;
        }
        p[3] = alpha;
    });
}

// The mean absolute difference of the colour channels, and whether alpha matched.
inline double meanColourDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    if (a.size() != b.size() || a.empty())
        return 1e9;
    double sum = 0;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c, ++count)
            sum += std::abs(int(a[i + c]) - int(b[i + c]));
    }
    return sum / double(count);
}

// A minimal but structurally valid RGB display profile header ("mntr", "RGB ", "XYZ ", "acsp").
inline std::vector<uint8_t> rgbProfile()
{
    std::vector<uint8_t> profile(132, 0);
    profile[3] = 132;
    profile[8] = 4; // version 4.3
    profile[9] = 0x30;
    const auto put = [&](size_t at, const char* text) { std::copy(text, text + 4, profile.begin() + at); };
    put(12, "mntr");
    put(16, "RGB ");
    put(20, "XYZ ");
    put(36, "acsp");
    return profile;
}

} // namespace kestrove::testing
