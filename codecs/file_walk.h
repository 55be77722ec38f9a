#pragma once
// The block structure of the picture containers whose metadata Kestrove reads: JPEG
// segments, PNG chunks, RIFF (WebP) chunks and the first directory of a TIFF structure.
// Each walk stops quietly at the first length or marker that doesn't fit.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "codecs/byte_view.h"

namespace kestrove {

// Calls visit(marker, payloadOffset, payloadLength) for each segment with a length, up to
// the start of the compressed data; visit returns false to stop early. Segment lengths
// count their own two bytes.
template <typename Visit>
void walkJpegSegments(ByteView file, Visit visit)
{
    uint64_t p = 2; // the start-of-image marker isn't examined
    while (file.has(p, 4) && file.u8(p) == 0xFF) {
        const uint8_t marker = file.u8(p + 1);
        if (marker == 0xFF) { // fill byte
            p += 1;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) { // RSTn, SOI, TEM: no length
            p += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return; // end of image, start of scan
        const uint64_t length = file.be16(p + 2);
        if (length <= 1 || !file.has(p + 2, length)) return;
        if (!visit(marker, size_t(p + 4), size_t(length - 2))) return;
        p += 2 + length;
    }
}

// Calls visit(dataOffset, dataLength) for each chunk whose four-character type is `type`.
template <typename Visit>
void walkPngChunks(ByteView file, const char* type, Visit visit)
{
    if (file.size() < 20) return;
    uint64_t offset = 8; // after the signature
    while (offset <= file.size() - 12) {
        const uint64_t length = file.be32(offset);
        if (length > file.size() - 12 - offset) return;
        if (file.startsWith(offset + 4, type, 4)) visit(size_t(offset + 8), size_t(length));
        offset += 12 + length; // length, type, data, CRC
    }
}

// Calls visit(payloadOffset, payloadLength) for each RIFF chunk whose code is `code`.
template <typename Visit>
void walkRiffChunks(ByteView file, const char* code, Visit visit)
{
    if (file.size() < 20) return;
    uint64_t offset = 12; // after "RIFF", the size and "WEBP"
    while (offset <= file.size() - 8) {
        const uint64_t length = file.le32(offset + 4);
        if (length > file.size() - 8 - offset) return;
        if (file.startsWith(offset, code, 4)) visit(size_t(offset + 8), size_t(length));
        offset += 8 + length + (length & 1); // payloads are padded to an even size
    }
}

struct TiffEntry {
    size_t offset = 0;   // of the 12-byte directory entry
    bool bigEndian = false;
};

// The first entry of the first image directory with the given tag. `block` starts at
// the byte-order mark.
inline std::optional<TiffEntry> findFirstIfdEntry(ByteView block, uint16_t tag)
{
    const uint64_t n = block.size();
    if (n <= 7) return std::nullopt;
    bool bigEndian;
    if (block.startsWith(0, "II\x2A\0", 4)) bigEndian = false;
    else if (block.startsWith(0, "MM\0\x2A", 4)) bigEndian = true;
    else return std::nullopt;

    const uint64_t ifd = block.u32(4, bigEndian);
    if (ifd < 8 || ifd > n - 2) return std::nullopt;
    const uint64_t count = block.u16(ifd, bigEndian);
    if (count == 0 || n < ifd + 14) return std::nullopt;

    uint64_t entry = ifd + 2;
    for (uint64_t looked = 1;; ++looked) {
        if (block.u16(entry, bigEndian) == tag) return TiffEntry{size_t(entry), bigEndian};
        entry += 12;
        if (looked == count || entry + 12 > n) return std::nullopt;
    }
}

} // namespace kestrove
