#pragma once
// Pictures and byte readers shared by the writer tests.
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "codecs/picture.h"
#include "painted_picture.h"

namespace kestrove::test {

// Every channel is a different function of x and y, so a mirrored, rotated, shifted or
// R/B-swapped output differs from it. With transparency the alpha runs through 0, 255
// and values in between.
inline Picture patterned(uint32_t width, uint32_t height, bool transparent = false)
{
    Picture picture = paintedPicture(width, height, [&](uint32_t x, uint32_t y, uint8_t* p) {
        p[0] = uint8_t(x * 37 + y * 11 + 5);
        p[1] = uint8_t(x * 5 + y * 71 + 100);
        p[2] = uint8_t((x ^ y) * 13 + 200);
        p[3] = transparent ? uint8_t((x * 29 + y * 7) % 4 == 0 ? 0 : x * 29 + y * 7 + 1) : 255;
    });
    if (transparent)
        picture.pixels[3] = 0; // at least one fully transparent pixel
    return picture;
}

inline Picture uniform(uint32_t width, uint32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < picture.pixels.size(); i += 4) {
        picture.pixels[i] = r;
        picture.pixels[i + 1] = g;
        picture.pixels[i + 2] = b;
        picture.pixels[i + 3] = a;
    }
    return picture;
}

inline uint32_t le16(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b.at(at) | b.at(at + 1) << 8);
}

inline uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

inline uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}

// The whole content of one zlib stream; throws when the stream is damaged or incomplete.
inline std::vector<uint8_t> inflateAll(const uint8_t* data, size_t size)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw std::runtime_error("inflateInit");
    stream.next_in = const_cast<uint8_t*>(data);
    stream.avail_in = uInt(size);
    std::vector<uint8_t> out;
    int result = Z_OK;
    while (result == Z_OK) {
        uint8_t window[65536];
        stream.next_out = window;
        stream.avail_out = sizeof window;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), window, window + (sizeof window - stream.avail_out));
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("damaged zlib stream");
    return out;
}

inline std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& data)
{
    return inflateAll(data.data(), data.size());
}

inline std::string text(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace kestrove::test

namespace kestrove::test {

// Undoes PNG row filtering: rows of rowLength bytes, each led by its filter type.
inline std::vector<uint8_t> unfilterRows(const std::vector<uint8_t>& filtered, size_t rowLength, size_t bpp)
{
    if (filtered.size() % (rowLength + 1) != 0)
        throw std::runtime_error("filtered rows have the wrong length");
    std::vector<uint8_t> out;
    std::vector<uint8_t> prior(rowLength, 0);
    for (size_t at = 0; at < filtered.size(); at += rowLength + 1) {
        const uint8_t type = filtered[at];
        std::vector<uint8_t> row(rowLength);
        for (size_t i = 0; i < rowLength; ++i) {
            const int a = i >= bpp ? row[i - bpp] : 0;
            const int b = prior[i];
            const int c = i >= bpp ? prior[i - bpp] : 0;
            int predictor = 0;
            switch (type) {
            case 0: predictor = 0; break;
            case 1: predictor = a; break;
            case 2: predictor = b; break;
            case 3: predictor = (a + b) / 2; break;
            case 4: {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: throw std::runtime_error("unknown filter type");
            }
            row[i] = uint8_t(filtered[at + 1 + i] + predictor);
        }
        out.insert(out.end(), row.begin(), row.end());
        prior = row;
    }
    return out;
}

// The channels of an RGBA buffer: the first `count` of each pixel, or only the alpha.
inline std::vector<uint8_t> channels(const std::vector<uint8_t>& rgba, bool alphaOnly)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        if (alphaOnly)
            out.push_back(rgba[i + 3]);
        else
            out.insert(out.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    }
    return out;
}

} // namespace kestrove::test
