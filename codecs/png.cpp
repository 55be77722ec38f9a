// The program's own PNG writer: 8 bits per sample, RGB or RGBA, one IDAT.
#include "codecs/png.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "codecs/deflate.h"

namespace kestrove {

namespace {

void appendUint32(std::vector<uint8_t>& out, uint32_t value)
{
    out.insert(out.end(), {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)});
}

// Resolution in pixels per metre, as the pHYs chunk stores it.
uint32_t pixelsPerMetre(double dpi) { return static_cast<uint32_t>(std::lround(dpi / 0.0254)); }

} // namespace

void appendPngChunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& data)
{
    const auto* letters = reinterpret_cast<const Bytef*>(type);
    appendUint32(png, static_cast<uint32_t>(data.size()));
    png.insert(png.end(), letters, letters + 4);
    png.insert(png.end(), data.begin(), data.end());
    uLong crc = crc32(0, letters, 4);
    // crc32 takes 32-bit lengths; chunks are far below that, but walk in pieces anyway.
    for (size_t done = 0; done < data.size();) {
        const size_t piece = std::min<size_t>(data.size() - done, 1u << 30);
        crc = crc32(crc, data.data() + done, static_cast<uInt>(piece));
        done += piece;
    }
    appendUint32(png, static_cast<uint32_t>(crc));
}

std::vector<uint8_t> writePng(const Picture& picture)
{
    const bool alpha = hasTransparency(picture);
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

    std::vector<uint8_t> header;
    appendUint32(header, picture.width);
    appendUint32(header, picture.height);
    header.insert(header.end(), {8, uint8_t(alpha ? 6 : 2), 0, 0, 0});
    appendPngChunk(png, "IHDR", header);

    if (!picture.icc.empty()) {
        static const char name[] = "ICC profile";
        std::vector<uint8_t> profile(name, name + sizeof name); // the name and its NUL
        profile.push_back(0);                                   // compression method: zlib
        const std::vector<uint8_t> compressed = zlibCompress(picture.icc);
        profile.insert(profile.end(), compressed.begin(), compressed.end());
        appendPngChunk(png, "iCCP", profile);
    }

    // Both strictly positive; a NaN fails the test and writes nothing.
    if (picture.dpiX > 0 && picture.dpiY > 0) {
        std::vector<uint8_t> resolution;
        appendUint32(resolution, pixelsPerMetre(picture.dpiX));
        appendUint32(resolution, pixelsPerMetre(picture.dpiY));
        resolution.push_back(1); // unit: metre
        appendPngChunk(png, "pHYs", resolution);
    }

    const std::vector<uint8_t> rows = deflateFilteredRows(picture, alpha ? 4 : 3);
    png.reserve(png.size() + rows.size() + 24);
    appendPngChunk(png, "IDAT", rows);
    appendPngChunk(png, "IEND", {});
    return png;
}

} // namespace kestrove
