#pragma once
// Builders for small hand-made picture files in the metadata tests.
#include <cstdint>
#include <string>
#include <vector>

namespace kestrove::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
inline Bytes be16(uint32_t v) { return {uint8_t(v >> 8), uint8_t(v)}; }
inline Bytes be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
inline Bytes le32(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }
// A copy with one byte changed.
inline Bytes with(Bytes b, size_t at, uint8_t value)
{
    b.at(at) = value;
    return b;
}
inline Bytes cut(const Bytes& b, size_t size) { return Bytes(b.begin(), b.begin() + ptrdiff_t(size)); }

const Bytes exifPrefix = {'E', 'x', 'i', 'f', 0, 0};

// Big-endian TIFF structure whose first directory holds one entry: orientation 6.
const Bytes exifBigEndian6 = {
    'M', 'M', 0x00, 0x2A,   // byte order, 42
    0x00, 0x00, 0x00, 0x08, // first directory at 8
    0x00, 0x01,             // one entry
    0x01, 0x12, 0x00, 0x03, // [10] tag 274 (orientation), [12] type 3 (SHORT)
    0x00, 0x00, 0x00, 0x01, // count 1
    0x00, 0x06, 0x00, 0x00, // [18] value 6
    0x00, 0x00, 0x00, 0x00, // no next directory
};

// Little-endian, the orientation (3) in the second of two entries.
const Bytes exifLittleEndian3 = {
    'I', 'I', 0x2A, 0x00,                           // byte order, 42
    0x08, 0x00, 0x00, 0x00,                         // first directory at 8
    0x02, 0x00,                                     // [8] two entries
    0x0F, 0x01, 0x02, 0x00, 4, 0, 0, 0, 'A', 'B', 'C', 0, // [10] tag 271 (make), ASCII, 4 bytes inline
    0x12, 0x01, 0x03, 0x00, 1, 0, 0, 0, 0x03, 0x00, 0, 0, // [22] orientation 3, ends at 34
    0x00, 0x00, 0x00, 0x00,                         // no next directory
};

inline Bytes jpegSegment(uint8_t marker, const Bytes& payload)
{
    return Bytes{0xFF, marker} + be16(uint32_t(payload.size() + 2)) + payload;
}
const Bytes jpegStart = {0xFF, 0xD8};
// Start of scan and a few entropy-coded bytes: the metadata walk ends here.
const Bytes jpegScan = Bytes{0xFF, 0xDA, 0x00, 0x08, 1, 1, 0, 0, 0x3F, 0} + Bytes{0x12, 0x34, 0xFF, 0xD9};

const Bytes pngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The reader doesn't check CRCs, so they stay zero.
inline Bytes pngChunk(const std::string& type, const Bytes& data)
{
    return be32(uint32_t(data.size())) + text(type) + data + Bytes{0, 0, 0, 0};
}
inline Bytes pngFile(const Bytes& chunks)
{
    return pngSignature + pngChunk("IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 6, 0, 0, 0}) + chunks + pngChunk("IEND", {});
}

inline Bytes riffChunk(const std::string& code, const Bytes& payload)
{
    Bytes chunk = text(code) + le32(uint32_t(payload.size())) + payload;
    if (payload.size() % 2) chunk.push_back(0);
    return chunk;
}
inline Bytes webpFile(const Bytes& chunks)
{
    return text("RIFF") + le32(uint32_t(chunks.size() + 4)) + text("WEBP") + chunks;
}

} // namespace kestrove::testing
