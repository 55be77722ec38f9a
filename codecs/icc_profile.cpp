// Colour profiles: read from PNG, JPEG and TIFF files, and written into JPEG files.
#include <algorithm>
#include <array>
#include <optional>

#include <zlib.h>

#include "codecs/byte_view.h"
#include "codecs/file_walk.h"
#include "codecs/metadata.h"

namespace kestrove {

namespace {

constexpr size_t maxProfileBytes = 16777216;   // PNG and TIFF profiles
constexpr size_t jpegChunkBytes = 65519;       // a 65,535-byte segment minus its header
constexpr size_t jpegMaxChunks = 255;          // the chunk count is one byte
constexpr uint16_t tiffProfileTag = 34675;
constexpr char jpegProfileSignature[] = "ICC_PROFILE"; // followed by a zero byte: 12 bytes
constexpr size_t inflateWindow = 65536;

class Inflater {
public:
    Inflater() { ok_ = inflateInit(&stream_) == Z_OK; }
    ~Inflater()
    {
        if (ok_) inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // The whole zlib stream, or nothing when it is cut, damaged or larger than the limit.
    std::optional<std::vector<uint8_t>> inflateAll(const uint8_t* data, size_t size)
    {
        if (!ok_) return std::nullopt;
        std::vector<uint8_t> out;
        stream_.next_in = const_cast<Bytef*>(data);
        stream_.avail_in = static_cast<uInt>(size);
        int status = Z_OK;
        while (status == Z_OK && out.size() <= maxProfileBytes) {
            const size_t used = out.size();
            out.resize(used + inflateWindow);
            stream_.next_out = out.data() + used;
            stream_.avail_out = static_cast<uInt>(inflateWindow);
            status = inflate(&stream_, Z_NO_FLUSH);
            out.resize(used + (inflateWindow - stream_.avail_out));
        }
        if (status != Z_STREAM_END || out.size() > maxProfileBytes) return std::nullopt;
        return out;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

std::vector<uint8_t> pngProfile(ByteView file)
{
    std::vector<uint8_t> profile;
    bool accepted = false;
    walkPngChunks(file, "iCCP", [&](size_t offset, size_t length) {
        if (accepted) return;
        // Keyword (1-79 bytes) and its zero byte, then the compression method, 0 = zlib.
        const ByteView data = file.slice(offset, length);
        const size_t keywordArea = std::min<size_t>(length, 80);
        size_t k = 0;
        while (k < keywordArea && data.u8(k) != 0) ++k;
        if (k == keywordArea || k + 2 > length || data.u8(k + 1) != 0) return;
        Inflater inflater;
        if (auto inflated = inflater.inflateAll(data.at(k + 2), length - k - 2)) {
            profile = std::move(*inflated);
            accepted = true;
        }
    });
    return profile;
}

std::vector<uint8_t> jpegProfile(ByteView file)
{
    struct Piece {
        size_t offset = 0;
        size_t length = 0;
        bool present = false;
    };
    std::array<Piece, 256> pieces{};
    size_t distinct = 0;
    int declaredCount = -1;
    walkJpegSegments(file, [&](uint8_t marker, size_t offset, size_t length) {
        if (marker != 0xE2 || length + 2 < 16 || !file.startsWith(offset, jpegProfileSignature, 12))
            return true;
        Piece& piece = pieces[file.u8(offset + 12)]; // sequence number; a repeat replaces
        if (!piece.present) ++distinct;
        piece = Piece{offset + 14, length - 14, true};
        declaredCount = file.u8(offset + 13);
        return true;
    });
    if (declaredCount < 1 || size_t(declaredCount) != distinct) return {};
    size_t total = 0;
    for (int i = 1; i <= declaredCount; ++i) {
        if (!pieces[i].present) return {};
        total += pieces[i].length;
    }
    std::vector<uint8_t> profile;
    profile.reserve(total);
    for (int i = 1; i <= declaredCount; ++i)
        profile.insert(profile.end(), file.at(pieces[i].offset), file.at(pieces[i].offset) + pieces[i].length);
    return profile;
}

std::vector<uint8_t> tiffProfile(ByteView file)
{
    const auto entry = findFirstIfdEntry(file, tiffProfileTag);
    if (!entry) return {};
    const uint64_t count = file.u32(entry->offset + 4, entry->bigEndian);
    const uint64_t at = file.u32(entry->offset + 8, entry->bigEndian);
    // Four bytes or fewer would sit inside the entry itself: no real profile is that small.
    if (count < 5 || count > maxProfileBytes || !file.has(at, count)) return {};
    return std::vector<uint8_t>(file.at(size_t(at)), file.at(size_t(at)) + count);
}

} // namespace

std::vector<uint8_t> extractIccProfile(Format format, const uint8_t* file, size_t size)
{
    const ByteView bytes(file, size);
    switch (format) {
    case Format::png: return pngProfile(bytes);
    case Format::jpg: return jpegProfile(bytes);
    case Format::tiff: return tiffProfile(bytes);
    default: return {}; // WebP and AVIF profiles come from their own libraries
    }
}

std::vector<uint8_t> embedIccInJpeg(const std::vector<uint8_t>& jpeg, const std::vector<uint8_t>& profile)
{
    const ByteView bytes(jpeg.data(), jpeg.size());
    if (profile.empty() || jpeg.size() < 4 || profile.size() > jpegMaxChunks * jpegChunkBytes) return jpeg;

    // After the start-of-image marker and the leading APP0 (JFIF) and APP1 (EXIF) segments.
    uint64_t p = 2;
    while (bytes.has(p, 4) && bytes.u8(p) == 0xFF && (bytes.u8(p + 1) == 0xE0 || bytes.u8(p + 1) == 0xE1) &&
           bytes.has(p + 2, bytes.be16(p + 2)))
        p += 2 + bytes.be16(p + 2);

    const size_t chunks = (profile.size() + jpegChunkBytes - 1) / jpegChunkBytes;
    std::vector<uint8_t> out;
    out.reserve(jpeg.size() + profile.size() + chunks * 18);
    out.insert(out.end(), jpeg.begin(), jpeg.begin() + ptrdiff_t(p));
    for (size_t i = 0; i < chunks; ++i) {
        const size_t first = i * jpegChunkBytes;
        const size_t length = std::min(jpegChunkBytes, profile.size() - first);
        const size_t segmentLength = length + 16; // length field, signature, number, count
        out.insert(out.end(), {0xFF, 0xE2, uint8_t(segmentLength >> 8), uint8_t(segmentLength & 0xFF)});
        out.insert(out.end(), jpegProfileSignature, jpegProfileSignature + 12);
        out.push_back(uint8_t(i + 1));
        out.push_back(uint8_t(chunks));
        out.insert(out.end(), profile.begin() + ptrdiff_t(first), profile.begin() + ptrdiff_t(first + length));
    }
    out.insert(out.end(), jpeg.begin() + ptrdiff_t(p), jpeg.end());
    return out;
}

} // namespace kestrove
