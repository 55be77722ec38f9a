/*
 * Two checks that writers run on a Picture before laying out bytes: the pixel count must match the
 * sides, and no side may be zero.
 */
#include "codecs/writer_input.h"

#include <stdexcept>

#include "core/failure.h"

namespace kestrove {

void requirePixelBytes(const Picture& picture)
{
    // Widening to 64 bits before multiplying keeps width × height × 4 from wrapping.
    if (uint64_t(picture.width) * picture.height * 4 != picture.pixels.size())
        throw std::invalid_argument("picture pixels do not match its width and height");
}

void requireSides(const Picture& picture)
{
    if (picture.width == 0 || picture.height == 0)
        throw Failure{L"The image is damaged or empty."};
}

} // namespace kestrove
