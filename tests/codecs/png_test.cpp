/*
 * Checks writePng's bytes with zlib as an independent reader. chunksOf splits the file into chunks
 * and verifies the signature, every length and every CRC. inflateAll decompresses the image data
 * and the profile. The main test then checks chunk order, the IHDR fields, the size of the
 * decompressed rows, the fixed IEND bytes, the iCCP header and profile, and the pHYs data, all
 * against the picture's alpha, profile and resolution. appendPngChunk is checked against its
 * layout directly.
 */
#include "codecs/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>

namespace kestrove {
namespace {

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// PNG stores lengths and CRCs as 4-byte big-endian numbers.
uint32_t bigEndian(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Splits a PNG file into its chunks, checking the signature, every length and every CRC.
std::vector<Chunk> chunksOf(const std::vector<uint8_t>& png)
{
    const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    EXPECT_TRUE(png.size() >= 8 && std::equal(signature.begin(), signature.end(), png.begin()));
    std::vector<Chunk> chunks;
    size_t at = 8;
    // Each chunk carries 12 bytes besides its data: a 4-byte length, a 4-byte type and a 4-byte
    // CRC.
    while (at + 12 <= png.size()) {
        const uint32_t length = bigEndian(&png[at]);
        // A chunk that runs past the end stops the walk, and the final check then reports the
        // leftover bytes.
        if (at + 12 + length > png.size())
            break;
        Chunk chunk{std::string(png.begin() + at + 4, png.begin() + at + 8),
                    std::vector<uint8_t>(png.begin() + at + 8, png.begin() + at + 8 + length)};
        // The CRC covers the type and the data but not the length.
        const uLong crc = crc32(0, &png[at + 4], 4 + length);
        EXPECT_EQ(bigEndian(&png[at + 8 + length]), crc) << chunk.type;
        chunks.push_back(std::move(chunk));
        at += 12 + length;
    }
    EXPECT_EQ(at, png.size()) << "bytes after the last whole chunk";
    return chunks;
}

std::vector<uint8_t> inflateAll(const uint8_t* data, size_t size)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    // Output is capped at 1 MiB; a longer stream cannot reach Z_STREAM_END, so the check below
    // fails instead of reading past the buffer.
    std::vector<uint8_t> out(1 << 20);
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

// Colours come from the pixel index and wrap at 256; the alpha is the same for every pixel.
Picture filled(uint32_t width, uint32_t height, uint8_t alpha)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (size_t i = 0; i < size_t(width) * height; ++i)
        picture.pixels.insert(picture.pixels.end(), {uint8_t(i), uint8_t(i * 7), uint8_t(i * 13), alpha});
    return picture;
}

TEST(WritePng, ChunksFollowThePicture)
{
    struct Case {
        const char* name;
        uint8_t alpha;
        std::vector<uint8_t> icc;
        double dpiX, dpiY;
        std::vector<std::string> types;
        std::vector<uint8_t> phys; // expected pHYs data when written
    };
    // pHYs holds pixels per metre rounded to nearest, followed by unit byte 1 (metre). For
    // example, 72 dpi / 0.0254 = 2834.6, which becomes 2835 = 0x0B13. 150 dpi gives 5905.5, which
    // becomes 5906 = 0x1712. A missing or NaN resolution on either axis leaves pHYs out.
    const Case cases[] = {
        {"opaque, nothing else", 255, {}, 0, 0, {"IHDR", "IDAT", "IEND"}, {}},
        {"alpha 254 with a profile", 254, {1, 2, 3, 4, 5}, 0, 0, {"IHDR", "iCCP", "IDAT", "IEND"}, {}},
        {"only one resolution", 255, {}, 96, 0, {"IHDR", "IDAT", "IEND"}, {}},
        {"NaN resolution", 255, {}, NAN, 72, {"IHDR", "IDAT", "IEND"}, {}},
        {"72 x 72 dpi", 255, {}, 72, 72, {"IHDR", "pHYs", "IDAT", "IEND"}, {0, 0, 0x0B, 0x13, 0, 0, 0x0B, 0x13, 1}},
        {"300 x 150 dpi with a profile", 0, std::vector<uint8_t>(3000, 'p'), 300, 150,
         {"IHDR", "iCCP", "pHYs", "IDAT", "IEND"}, {0, 0, 0x2E, 0x23, 0, 0, 0x17, 0x12, 1}},
        {"96 dpi", 255, {}, 96, 96, {"IHDR", "pHYs", "IDAT", "IEND"}, {0, 0, 0x0E, 0xC4, 0, 0, 0x0E, 0xC4, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture = filled(5, 3, 255);
        if (c.alpha != 255)
            picture.pixels[4 * 7 + 3] = c.alpha;
        picture.icc = c.icc;
        picture.dpiX = c.dpiX;
        picture.dpiY = c.dpiY;
        const auto png = writePng(picture);
        const auto chunks = chunksOf(png);
        std::vector<std::string> types;
        for (const auto& chunk : chunks)
            types.push_back(chunk.type);
        ASSERT_EQ(types, c.types);

        const bool alpha = c.alpha != 255;
        // IHDR holds width 5, height 3, bit depth 8, and colour type 6 (RGBA) or 2 (RGB). It ends
        // with zero for compression, filter and interlace.
        EXPECT_EQ(chunks[0].data, (std::vector<uint8_t>{0, 0, 0, 5, 0, 0, 0, 3, 8, uint8_t(alpha ? 6 : 2), 0, 0, 0}));
        // The image data is read as the single chunk just before IEND.
        const auto rows = inflateAll(chunks[types.size() - 2].data.data(), chunks[types.size() - 2].data.size());
        // Each row starts with a filter byte, so this is 3 · (15 + 1) = 48 bytes for RGB or 3 ·
        // (20 + 1) = 63 bytes for RGBA.
        EXPECT_EQ(rows.size(), 3 * (5 * (alpha ? 4 : 3) + 1));
        EXPECT_EQ(std::vector<uint8_t>(png.end() - 12, png.end()),
                  (std::vector<uint8_t>{0, 0, 0, 0, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82}));
        for (const auto& chunk : chunks) {
            if (chunk.type == "iCCP") {
                const std::string head(chunk.data.begin(), chunk.data.begin() + 13);
                // The header is the name "ICC profile", its null terminator, and compression
                // method 0, followed by the zlib stream.
                EXPECT_EQ(head, std::string("ICC profile\0\0", 13));
                EXPECT_EQ(inflateAll(chunk.data.data() + 13, chunk.data.size() - 13), c.icc);
            }
            if (chunk.type == "pHYs") {
                EXPECT_EQ(chunk.data, c.phys);
            }
        }
    }
}

TEST(AppendPngChunk, LengthTypeDataAndCrc)
{
    // The leading 9 shows that appending leaves existing bytes in place.
    std::vector<uint8_t> png{9};
    appendPngChunk(png, "tEST", {'a', 'b', 'c'});
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>("tESTabc"), 7);
    EXPECT_EQ(png, (std::vector<uint8_t>{9, 0, 0, 0, 3, 't', 'E', 'S', 'T', 'a', 'b', 'c', uint8_t(crc >> 24),
                                         uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)}));
}

} // namespace
} // namespace kestrove
