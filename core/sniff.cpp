/*
 * Tells a picture's format from its leading signature bytes, checking the signatures in a fixed
 * order and throwing Failure with a sentence for the user when none matches. A PNG is also walked
 * chunk by chunk so that an animated one is refused. Files with an ftyp box are told apart by the
 * brands they list.
 */
#include "core/sniff.h"

#include <algorithm>
#include <cstring>

#include "core/failure.h"

namespace kestrove {
namespace {

const wchar_t* const notAnImage = L"This file isn't an image Kestrove can read.";

bool hasAt(const std::vector<uint8_t>& bytes, size_t offset, const char* text, size_t length)
{
    // The length is checked before comparing, so input too short for the signature simply doesn't
    // match.
    return bytes.size() >= offset + length && std::memcmp(bytes.data() + offset, text, length) == 0;
}

uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return (uint32_t(bytes[offset]) << 24) | (uint32_t(bytes[offset + 1]) << 16) |
           (uint32_t(bytes[offset + 2]) << 8) | uint32_t(bytes[offset + 3]);
}

// Only the chunks before the first IDAT are looked at; a broken chain is left to the decoder.
void refuseAnimatedPng(const std::vector<uint8_t>& bytes)
{
    const size_t n = bytes.size();
    // Chunks start after the 8-byte signature; each has a 4-byte big-endian length, a 4-byte type,
    // its data and a 4-byte CRC, which is why 12 is added to the length.
    size_t p = 8;
    // Written as n - p, which can't wrap, because the check at the bottom of the loop never lets p
    // pass n.
    while (n - p >= 8) {
        uint32_t length = bigEndian32(bytes, p);
        if (hasAt(bytes, p + 4, "acTL", 4))
            throw Failure{L"Animated PNG isn't supported: only one frame would survive."};
        if (hasAt(bytes, p + 4, "IDAT", 4)) return;
        // A chunk that would run past the end stops the walk without an error.
        if (n - p < 12 || n - p - 12 < length) return;
        p += size_t(length) + 12;
    }
}

Format brandDecision(const std::vector<uint8_t>& bytes)
{
    const size_t n = bytes.size();
    if (n <= 11) throw Failure{notAnImage};
    uint32_t boxSize = bigEndian32(bytes, 0);
    // The box must be larger than 11 bytes, the 8-byte header plus the major brand; brands are
    // read only inside both the box and the file.
    if (boxSize <= 11) throw Failure{notAnImage};
    const size_t limit = std::min<size_t>(boxSize, n);
    bool heif = false;
    static const char* const heifBrands[] = {"heic", "heix", "heim", "heis", "hevc", "hevx"};
    // Offset 8 holds the major brand and 12 the minor version, which is skipped; compatible brands
    // follow from 16 in steps of 4.
    for (size_t at = 8; at + 4 <= limit; at = (at == 8 ? 16 : at + 4)) {
        // An AVIF brand returns at once, even after a HEIF brand has been seen, so a file listing
        // both counts as AVIF.
        if (hasAt(bytes, at, "avif", 4) || hasAt(bytes, at, "avis", 4)) return Format::avif;
        for (const char* brand : heifBrands) heif = heif || hasAt(bytes, at, brand, 4);
    }
    if (heif) return Format::heic;
    throw Failure{notAnImage};
}

} // namespace

Format sniffImageFormat(const std::vector<uint8_t>& bytes)
{
    static const char pngSignature[] = "\x89PNG\r\n\x1a\n";
    if (hasAt(bytes, 0, pngSignature, 8)) {
        refuseAnimatedPng(bytes);
        return Format::png;
    }
    if (hasAt(bytes, 0, "\xFF\xD8\xFF", 3)) return Format::jpg;
    if (bytes.size() >= 12 && hasAt(bytes, 0, "RIFF", 4) && hasAt(bytes, 8, "WEBP", 4))
        return Format::webp;
    if (hasAt(bytes, 0, "GIF87a", 6) || hasAt(bytes, 0, "GIF89a", 6)) return Format::gif;
    // This check comes before TIFF, BMP and ICO, so a file with ftyp at offset 4 but no known
    // brand is refused instead of being tried against them.
    if (hasAt(bytes, 4, "ftyp", 4)) return brandDecision(bytes);
    if (hasAt(bytes, 0, "II\x2A\x00", 4) || hasAt(bytes, 0, "MM\x00\x2A", 4)) return Format::tiff;
    if (hasAt(bytes, 0, "BM", 2)) return Format::bmp;
    if (hasAt(bytes, 0, "\x00\x00\x01\x00", 4)) return Format::ico;
    throw Failure{notAnImage};
}

} // namespace kestrove
