#pragma once
// The decoded still picture every decoder produces and every writer reads.
#include <cstdint>
#include <vector>

namespace kestrove {

// Decoders refuse larger pictures; both limits are inclusive.
constexpr uint32_t maxImageSide = 65500;
constexpr uint64_t maxImagePixels = 100000000;

struct Picture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels; // RGBA, straight alpha, rows top-down, stride width * 4
    std::vector<uint8_t> icc;    // RGB colour profile, or empty
    double dpiX = 0;             // 0 when the source states none
    double dpiY = 0;
    int32_t orientation = 1;     // EXIF orientation still to apply; 1 = upright
};

void applyOrientation(Picture& picture);
bool hasTransparency(const Picture& picture);
void flattenOnWhite(Picture& picture);
std::vector<uint8_t> resampleArea(const std::vector<uint8_t>& pixels, uint32_t srcWidth,
                                  uint32_t srcHeight, uint32_t dstWidth, uint32_t dstHeight);

} // namespace kestrove
