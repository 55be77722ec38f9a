#pragma once
// The arithmetic around Windows Imaging Component decoding that needs no Windows call:
// size limits, the PNG header pre-check, band sizes, ICO frame scores and DPI rounding.
#include <cstdint>
#include <vector>

namespace kestrove {

// Pixel bytes requested from the imaging service per copy call, at most.
constexpr uint32_t wicBandBytes = 8388608;
// ICO files may list more entries than anyone draws; only the first ones are looked at.
constexpr uint32_t maxIcoFramesScanned = 256;

// Throws Failure for a side of 0 or a picture over the shared limits.
void checkPictureSize(uint32_t width, uint32_t height);

// Refuses an empty or oversized PNG from its header alone, before anything is
// allocated for it. A file that doesn't look like a PNG with a leading IHDR passes
// untouched: the decoder judges it.
void precheckPngHeader(const std::vector<uint8_t>& file);

// Rows per pixel copy: as many 4-byte-pixel rows as fit the band, at least one,
// never more than the picture has.
uint32_t rowsPerBand(uint32_t width, uint32_t height);

// Largest frame wins, then the deeper one; callers keep the earlier frame on a tie.
inline uint64_t icoFrameScore(uint32_t width, uint32_t height, uint32_t bitsPerPixel)
{
    return uint64_t(width) * height * 1000 + bitsPerPixel;
}

// A resolution as a whole number of dots per inch, halves going up (71.5 becomes 72).
double roundedDpi(double dpi);

} // namespace kestrove
