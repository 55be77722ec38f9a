#pragma once
// Orientation and colour profiles read from, and written into, picture files.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/formats.h"

namespace kestrove {

struct JpegFrame {
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 0;
    bool dctCompatible = false; // 8-bit baseline, extended or progressive; 1 or 3 components
};

int32_t orientationFromExif(const uint8_t* data, size_t size);
int32_t readOrientation(Format format, const uint8_t* file, size_t size);
bool isRgbIccProfile(const std::vector<uint8_t>& profile);
bool readJpegFrame(const uint8_t* file, size_t size, JpegFrame& frame);
std::vector<uint8_t> extractIccProfile(Format format, const uint8_t* file, size_t size);
std::vector<uint8_t> embedIccInJpeg(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& profile);

} // namespace kestrove
