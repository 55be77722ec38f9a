// Windows icon with the standard sizes up to the picture's longer side. Each entry is
// the whole picture area-averaged to fit, centred on a transparent square: 256 as a
// PNG stream, the smaller ones as 32-bit bitmaps with an AND mask.
#include "codecs/ico.h"

#include <algorithm>
#include <cmath>

#include "codecs/byte_cursor.h"
#include "codecs/deflate.h"
#include "codecs/png.h"
#include "codecs/writer_input.h"

namespace kestrove {
namespace {

// Candidate sides in ascending order; writeIco keeps those not larger than the picture's longer
// side.
constexpr uint32_t iconSides[] = {16, 24, 32, 48, 64, 128, 256};

// The picture fitted into an S × S square, centred, the margins transparent.
std::vector<uint8_t> squareCanvas(const Picture& picture, uint32_t side)
{
    // Both sides are scaled by side / longer and rounded, at least 1, so neither exceeds side. A
    // 300 × 100 picture at side 48 gives 48 × 16, placed at left 0, top 16.
    const double longer = std::max(picture.width, picture.height);
    const auto fitted = [&](uint32_t length) {
        return uint32_t(std::max(1L, std::lround(double(length) * side / longer)));
    };
    const uint32_t dw = fitted(picture.width);
    const uint32_t dh = fitted(picture.height);
    const std::vector<uint8_t> scaled = resampleArea(picture.pixels, picture.width, picture.height, dw, dh);

    // Zero-filled, so the margins are transparent black.
    std::vector<uint8_t> canvas(size_t(side) * side * 4, 0);
    const uint32_t left = (side - dw) / 2;
    const uint32_t top = (side - dh) / 2;
    for (uint32_t y = 0; y < dh; ++y) {
        const uint8_t* src = scaled.data() + size_t(y) * dw * 4;
        std::copy(src, src + size_t(dw) * 4, canvas.data() + (size_t(top + y) * side + left) * 4);
    }
    return canvas;
}

// Builds a minimal PNG: signature, an IHDR for side × side 8-bit RGBA with compression, filter and
// interlace all 0, one IDAT of filtered rows, and an empty IEND.
std::vector<uint8_t> pngEntry(std::vector<uint8_t> canvas, uint32_t side)
{
    Picture square;
    square.width = side;
    square.height = side;
    square.pixels = std::move(canvas);

    std::vector<uint8_t> header(13);
    ByteCursor cursor(header);
    cursor.be32(side);
    cursor.be32(side);
    cursor.u8(8); // bit depth
    cursor.u8(6); // RGBA
    cursor.u8(0);
    cursor.u8(0);
    cursor.u8(0);
    cursor.finish();

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    appendPngChunk(png, "IHDR", header);
    appendPngChunk(png, "IDAT", deflateFilteredRows(square, 4));
    appendPngChunk(png, "IEND", {});
    return png;
}

std::vector<uint8_t> bitmapEntry(const std::vector<uint8_t>& canvas, uint32_t side)
{
    // One mask bit per pixel, rows padded to 4 bytes: side 24 gives 4 bytes a row, side 48 gives
    // 8.
    const size_t maskRow = (side + 31) / 32 * 4;
    std::vector<uint8_t> out(40 + size_t(side) * side * 4 + maskRow * side);
    ByteCursor cursor(out);
    cursor.le32(40);
    cursor.le32(side);
    cursor.le32(2 * side); // the colour rows and the mask rows
    cursor.le16(1);
    cursor.le16(32);
    // The six remaining 32-bit fields of the 40-byte header (compression, image size, resolutions
    // and colour counts) are left at zero.
    cursor.zeros(6 * 4);
    // Rows go bottom-up, with red and blue swapped to BGRA order.
    for (uint32_t y = side; y-- > 0;) {
        const uint8_t* src = canvas.data() + size_t(y) * side * 4;
        uint8_t* dst = cursor.take(size_t(side) * 4);
        for (uint32_t x = 0; x < side; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
        }
    }
    // A bit is set only for fully transparent pixels, most significant bit first: x = 10 sets 0x20
    // in byte 1. Partly transparent pixels rely on their alpha.
    for (uint32_t y = side; y-- > 0;) {
        uint8_t* mask = cursor.take(maskRow);
        std::fill(mask, mask + maskRow, 0);
        for (uint32_t x = 0; x < side; ++x)
            if (canvas[(size_t(y) * side + x) * 4 + 3] == 0)
                mask[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    cursor.finish();
    return out;
}

} // namespace

std::vector<uint8_t> writeIco(const Picture& picture)
{
    requirePixelBytes(picture);
    requireSides(picture);
    const uint32_t longer = std::max(picture.width, picture.height);
    std::vector<uint32_t> sides;
    for (uint32_t side : iconSides)
        if (side <= longer)
            sides.push_back(side);
    // A picture whose longer side is under 16 gets a single 16 × 16 entry, scaled up.
    if (sides.empty())
        sides.push_back(16); // a tiny picture is enlarged to the smallest icon

    std::vector<std::vector<uint8_t>> images;
    // A 6-byte header plus a 16-byte directory entry per image; with three sides the first image
    // starts at 54.
    size_t total = 6 + 16 * sides.size();
    for (uint32_t side : sides) {
        std::vector<uint8_t> canvas = squareCanvas(picture, side);
        // Only the 256 entry is stored as a PNG stream.
        images.push_back(side == 256 ? pngEntry(std::move(canvas), side) : bitmapEntry(canvas, side));
        total += images.back().size();
    }

    std::vector<uint8_t> out(total);
    ByteCursor cursor(out);
    cursor.le16(0);
    cursor.le16(1); // icon
    cursor.le16(uint16_t(sides.size()));
    uint32_t offset = uint32_t(6 + 16 * sides.size());
    for (size_t i = 0; i < sides.size(); ++i) {
        const uint8_t sideByte = sides[i] == 256 ? 0 : uint8_t(sides[i]); // 0 stands for 256
        cursor.u8(sideByte);
        cursor.u8(sideByte);
        // Colour count 0 and a reserved byte, then 1 plane and 32 bits per pixel.
        cursor.u8(0);
        cursor.u8(0);
        cursor.le16(1);
        cursor.le16(32);
        cursor.le32(uint32_t(images[i].size()));
        // Offsets build up in the same order in which the images are appended below.
        cursor.le32(offset);
        offset += uint32_t(images[i].size());
    }
    for (const std::vector<uint8_t>& image : images)
        cursor.bytes(image);
    cursor.finish();
    return out;
}

} // namespace kestrove
