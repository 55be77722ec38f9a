// 24-bit bottom-up Windows bitmap. Alpha is not stored: the encoder flattens
// transparent pictures onto white before it calls this writer.
#include "codecs/bmp.h"

#include <cmath>
#include <limits>

#include "codecs/byte_cursor.h"
#include "codecs/writer_input.h"
#include "core/failure.h"

namespace kestrove {
namespace {

constexpr uint32_t headersSize = 14 + 40;

uint32_t pixelsPerMetre(double dpi)
{
    // 3780 is 96 dots per inch, what readers assume when nothing is stated.
    return dpi > 0 ? uint32_t(std::lround(dpi / 0.0254)) : 3780;
}

} // namespace

std::vector<uint8_t> writeBmp(const Picture& picture)
{
    requirePixelBytes(picture);
    const uint32_t width = picture.width;
    const uint32_t height = picture.height;
    const uint64_t rowBytes = (uint64_t(width) * 3 + 3) / 4 * 4;
    const uint64_t imageSize = rowBytes * height;
    // The decode limits keep every picture far below this; the header fields are 32-bit.
    if (imageSize > std::numeric_limits<uint32_t>::max() - headersSize)
        throw Failure{L"The image is too large (limit: 100 megapixels, 65,500 pixels per side)."};

    std::vector<uint8_t> out(headersSize + imageSize);
    ByteCursor cursor(out);
    cursor.text("BM");
    cursor.le32(uint32_t(headersSize + imageSize));
    cursor.le16(0);
    cursor.le16(0);
    cursor.le32(headersSize);
    cursor.le32(40);
    cursor.le32(width);
    cursor.le32(height); // positive: rows are stored bottom-up
    cursor.le16(1);
    cursor.le16(24);
    cursor.le32(0); // BI_RGB
    cursor.le32(uint32_t(imageSize));
    cursor.le32(pixelsPerMetre(picture.dpiX));
    cursor.le32(pixelsPerMetre(picture.dpiY));
    cursor.le32(0);
    cursor.le32(0);

    const size_t padding = size_t(rowBytes - uint64_t(width) * 3);
    for (uint32_t y = height; y-- > 0;) {
        const uint8_t* src = picture.pixels.data() + size_t(y) * width * 4;
        uint8_t* dst = cursor.take(size_t(width) * 3);
        for (uint32_t x = 0; x < width; ++x, src += 4, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
        cursor.zeros(padding);
    }
    cursor.finish();
    return out;
}

} // namespace kestrove
