// Little-endian TIFF with one image: 8-bit RGB or RGBA chunky samples in Deflate
// strips with horizontal differencing. The IFD goes last, after all the data it
// points at, so the file streams out strip by strip.
#include "codecs/tiff.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "codecs/byte_cursor.h"
#include "codecs/deflate.h"
#include "codecs/writer_input.h"
#include "core/failure.h"

namespace kestrove {
namespace {

// Strips hold at most 256 KiB of samples, so readers can decode strip by strip.
constexpr uint64_t stripSamplesLimit = 262144;

enum FieldType : uint16_t { shortType = 3, longType = 4, rationalType = 5, undefinedType = 7 };

// TIFF predictor 2: each sample minus the same sample of the pixel to its left.
void predictRow(const uint8_t* src, uint32_t width, uint32_t spp, uint8_t* row)
{
    for (uint32_t s = 0; s < spp && width > 0; ++s)
        row[s] = src[s];
    for (uint32_t x = 1; x < width; ++x)
        for (uint32_t s = 0; s < spp; ++s)
            row[x * spp + s] = uint8_t(src[x * 4 + s] - src[(x - 1) * 4 + s]);
}

uint32_t resolution(double dpi)
{
    // Stored over 1000; without a figure the file says 96 dots per inch.
    return dpi > 0 ? uint32_t(std::lround(dpi * 1000)) : 96000;
}

void entry(ByteCursor& cursor, uint16_t tag, FieldType type, uint32_t count, uint32_t value)
{
    cursor.le16(tag);
    cursor.le16(type);
    cursor.le32(count);
    if (type == shortType && count == 1) {
        cursor.le16(uint16_t(value)); // a SHORT sits in the first two bytes of the field
        cursor.le16(0);
    } else {
        cursor.le32(value);
    }
}

} // namespace

std::vector<uint8_t> writeTiff(const Picture& picture)
{
    requirePixelBytes(picture);
    requireSides(picture);
    const uint32_t width = picture.width;
    const uint32_t height = picture.height;
    const uint32_t spp = hasTransparency(picture) ? 4 : 3;
    const uint64_t rowBytes = uint64_t(spp) * width;
    const uint32_t rowsPerStrip = uint32_t(std::max<uint64_t>(1, stripSamplesLimit / rowBytes));
    const uint32_t stripCount = uint32_t((uint64_t(height) + rowsPerStrip - 1) / rowsPerStrip);

    std::vector<uint8_t> out{'I', 'I', 42, 0, 0, 0, 0, 0};
    std::vector<uint32_t> stripOffsets;
    std::vector<uint32_t> stripCounts;
    stripOffsets.reserve(stripCount);
    stripCounts.reserve(stripCount);
    std::vector<uint8_t> row(rowBytes);
    const auto tooLarge = [] {
        // Offsets are 32-bit; the decode limits keep every picture far below this.
        return Failure{L"The image is too large (limit: 100 megapixels, 65,500 pixels per side)."};
    };

    for (uint32_t r0 = 0; r0 < height; r0 += rowsPerStrip) {
        DeflateBuffer strip;
        DeflateSession session(strip);
        const uint32_t r1 = uint32_t(std::min<uint64_t>(height, uint64_t(r0) + rowsPerStrip));
        for (uint32_t y = r0; y < r1; ++y) {
            predictRow(picture.pixels.data() + size_t(y) * width * 4, width, spp, row.data());
            deflateAppend(strip, row.data(), uint32_t(row.size()));
        }
        deflateFinish(strip);
        const std::vector<uint8_t>& stream = strip.out;
        if (out.size() + stream.size() + 1 > std::numeric_limits<uint32_t>::max())
            throw tooLarge();
        stripOffsets.push_back(uint32_t(out.size()));
        stripCounts.push_back(uint32_t(stream.size()));
        out.insert(out.end(), stream.begin(), stream.end());
        if (out.size() % 2 != 0)
            out.push_back(0); // strips start on even offsets; the pad is in no byte count
    }

    // Everything after the strips has a length known now: size it once.
    const bool withProfile = !picture.icc.empty();
    const uint16_t entryCount = uint16_t(14 + (spp == 4) + withProfile);
    const uint64_t dataStart = out.size();
    const uint64_t bitsAt = dataStart;
    const uint64_t arraysAt = bitsAt + 2 * spp;
    const uint64_t arraysLength = stripCount > 1 ? uint64_t(8) * stripCount : 0;
    const uint64_t xResAt = arraysAt + arraysLength;
    const uint64_t yResAt = xResAt + 8;
    const uint64_t iccAt = yResAt + 8;
    const uint64_t dataEnd = iccAt + picture.icc.size();
    const uint64_t ifdAt = dataEnd + dataEnd % 2;
    const uint64_t fileLength = ifdAt + 2 + 12 * uint64_t(entryCount) + 4;
    if (fileLength > std::numeric_limits<uint32_t>::max())
        throw tooLarge();

    out.resize(fileLength);
    ByteCursor cursor(out, dataStart);
    for (uint32_t s = 0; s < spp; ++s)
        cursor.le16(8);
    if (stripCount > 1) {
        for (uint32_t offset : stripOffsets)
            cursor.le32(offset);
        for (uint32_t count : stripCounts)
            cursor.le32(count);
    }
    cursor.le32(resolution(picture.dpiX));
    cursor.le32(1000);
    cursor.le32(resolution(picture.dpiY));
    cursor.le32(1000);
    cursor.bytes(picture.icc);
    cursor.zeros(ifdAt - dataEnd);

    cursor.le16(entryCount);
    entry(cursor, 256, longType, 1, width);
    entry(cursor, 257, longType, 1, height);
    entry(cursor, 258, shortType, spp, uint32_t(bitsAt));
    entry(cursor, 259, shortType, 1, 8); // Deflate with zlib streams
    entry(cursor, 262, shortType, 1, 2); // RGB
    entry(cursor, 273, longType, stripCount, stripCount > 1 ? uint32_t(arraysAt) : stripOffsets[0]);
    entry(cursor, 277, shortType, 1, spp);
    entry(cursor, 278, longType, 1, rowsPerStrip);
    entry(cursor, 279, longType, stripCount,
          stripCount > 1 ? uint32_t(arraysAt + 4 * uint64_t(stripCount)) : stripCounts[0]);
    entry(cursor, 282, rationalType, 1, uint32_t(xResAt));
    entry(cursor, 283, rationalType, 1, uint32_t(yResAt));
    entry(cursor, 284, shortType, 1, 1); // chunky
    entry(cursor, 296, shortType, 1, 2); // inch
    entry(cursor, 317, shortType, 1, 2); // horizontal differencing
    if (spp == 4)
        entry(cursor, 338, shortType, 1, 2); // unassociated alpha
    if (withProfile)
        entry(cursor, 34675, undefinedType, uint32_t(picture.icc.size()), uint32_t(iccAt));
    cursor.le32(0); // no next IFD
    cursor.finish();

    ByteCursor(out, 4).le32(uint32_t(ifdAt));
    return out;
}

} // namespace kestrove
