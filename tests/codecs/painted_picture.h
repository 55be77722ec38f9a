#pragma once
// The skeleton of every test picture: each pixel painted by a function of its place.
#include <cstddef>
#include <cstdint>

#include "codecs/picture.h"

namespace kestrove {

// paint(x, y, rgba) writes the four bytes of pixel (x, y).
template <class Paint>
Picture paintedPicture(uint32_t width, uint32_t height, Paint paint)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) paint(x, y, &picture.pixels[(size_t(y) * width + x) * 4]);
    return picture;
}

} // namespace kestrove
