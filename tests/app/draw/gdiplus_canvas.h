#pragma once
// Test helpers for drawing code: GDI+ for the whole test program, and a premultiplied
// surface like the layered windows' whose pixels a test can read as they are stored.
#include "app/draw/gdiplus.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kestrove::testing {

class Canvas {
public:
    Canvas(int width, int height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // The bitmap on this canvas's pixels; a fresh canvas is transparent.
    Gdiplus::Bitmap& bitmap() { return *bitmap_; }
    // A graphics set up as the layered windows' painters get it.
    std::unique_ptr<Gdiplus::Graphics> graphics();
    // Premultiplied 0xAARRGGBB as stored.
    uint32_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

private:
    int width_, height_;
    std::vector<uint32_t> pixels_;
    std::unique_ptr<Gdiplus::Bitmap> bitmap_;
};

inline unsigned alphaOf(uint32_t argb) { return argb >> 24; }
inline unsigned redOf(uint32_t argb) { return (argb >> 16) & 0xFF; }
inline unsigned greenOf(uint32_t argb) { return (argb >> 8) & 0xFF; }
inline unsigned blueOf(uint32_t argb) { return argb & 0xFF; }

} // namespace kestrove::testing
