#pragma once
// The shell's thumbnail arrives as a 32-bit DIB section; the picker draws it from a top-down
// premultiplied surface.
#include <cstddef>
#include <cstdint>

namespace kestrove {

struct DibPixels {
    const uint8_t* bits = nullptr;
    int32_t stride = 0;       // bytes per row
    int32_t width = 0;
    int32_t height = 0;       // rows, positive
    int32_t headerHeight = 0; // as the bitmap header says: negative or zero for top-down rows
};

// Copies width × 4 bytes of every row, turning bottom-up rows top-down. A picture whose every
// alpha byte is zero carries no alpha at all (old-style icons and some thumbnail handlers):
// it is made opaque rather than invisible.
void copyThumbnailPixels(const DibPixels& source, uint8_t* destination, int32_t destinationStride);

} // namespace kestrove
