#pragma once
// Reads the frame header and the JFIF density of a JPEG file, for checking what the
// encoder wrote without decoding it.
#include <cstdint>
#include <vector>

namespace kestrove::testing {

struct JpegLayout {
    int frameMarker = 0; // 0xC0 baseline, 0xC1 extended, 0xC2 progressive
    int width = 0;
    int height = 0;
    std::vector<int> sampling; // per component, horizontal factor * 16 + vertical factor
    int densityUnit = -1;      // -1: no JFIF header
    int xDensity = -1;
    int yDensity = -1;
};

inline JpegLayout jpegLayoutOf(const std::vector<uint8_t>& jpeg)
{
    JpegLayout layout;
    const auto be16 = [&](size_t at) { return jpeg[at] << 8 | jpeg[at + 1]; };
    size_t at = 2; // after SOI
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        const size_t length = be16(at + 2);
        if (marker == 0xDA || at + 2 + length > jpeg.size())
            break;
        const size_t body = at + 4;
        if (marker == 0xE0 && length >= 16 && jpeg[body] == 'J' && jpeg[body + 1] == 'F' && jpeg[body + 4] == 0) {
            layout.densityUnit = jpeg[body + 7];
            layout.xDensity = be16(body + 8);
            layout.yDensity = be16(body + 10);
        }
        if (marker >= 0xC0 && marker <= 0xC2) {
            layout.frameMarker = marker;
            layout.height = be16(body + 1);
            layout.width = be16(body + 3);
            for (int c = 0; c < jpeg[body + 5]; ++c)
                layout.sampling.push_back(jpeg[body + 6 + c * 3 + 1]);
        }
        at += 2 + length;
    }
    return layout;
}

} // namespace kestrove::testing
