// EXIF orientation, the JPEG frame header and the RGB profile test. Malformed bytes
// never raise an error here: the answer falls back to "upright", "no frame" or "no".
#include "codecs/metadata.h"

#include "codecs/byte_view.h"
#include "codecs/file_walk.h"

namespace kestrove {

namespace {

constexpr uint16_t orientationTag = 274;
constexpr uint16_t tiffTypeShort = 3;

bool startsWithExifPrefix(ByteView block) { return block.startsWith(0, "Exif\0\0", 6); }

} // namespace

int32_t orientationFromExif(const uint8_t* data, size_t size)
{
    ByteView block(data, size);
    if (block.size() <= 5) return 1;
    if (startsWithExifPrefix(block)) block = block.from(6);

    const auto entry = findFirstIfdEntry(block, orientationTag);
    if (!entry || block.u16(entry->offset + 2, entry->bigEndian) != tiffTypeShort) return 1;
    const int32_t value = block.u16(entry->offset + 8, entry->bigEndian);
    return value >= 1 && value <= 8 ? value : 1;
}

int32_t readOrientation(Format format, const uint8_t* file, size_t size)
{
    const ByteView bytes(file, size);
    int32_t orientation = 1;
    switch (format) {
    case Format::png: // the last eXIf chunk decides
        walkPngChunks(bytes, "eXIf", [&](size_t offset, size_t length) {
            orientation = orientationFromExif(bytes.at(offset), length);
        });
        break;
    case Format::webp: // the last EXIF chunk decides
        walkRiffChunks(bytes, "EXIF", [&](size_t offset, size_t length) {
            orientation = orientationFromExif(bytes.at(offset), length);
        });
        break;
    case Format::jpg: // the first APP1 with an EXIF block decides
        walkJpegSegments(bytes, [&](uint8_t marker, size_t offset, size_t length) {
            if (marker != 0xE1 || length + 2 <= 8 || !startsWithExifPrefix(bytes.slice(offset, length)))
                return true;
            orientation = orientationFromExif(bytes.at(offset), length);
            return false;
        });
        break;
    case Format::tiff:
        orientation = orientationFromExif(file, size);
        break;
    default:
        break;
    }
    return orientation;
}

bool isRgbIccProfile(const std::vector<uint8_t>& profile)
{
    const ByteView bytes(profile.data(), profile.size());
    // 128 header bytes and the tag count; colour space at 16, file signature at 36.
    return bytes.size() >= 132 && bytes.startsWith(16, "RGB ", 4) && bytes.startsWith(36, "acsp", 4);
}

bool readJpegFrame(const uint8_t* file, size_t size, JpegFrame& frame)
{
    const ByteView bytes(file, size);
    bool found = false;
    walkJpegSegments(bytes, [&](uint8_t marker, size_t offset, size_t length) {
        // C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) share the
        // frame markers' range but aren't frames.
        const bool isFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                             marker != 0xCC;
        if (!isFrame || length + 2 <= 7) return true;
        const uint8_t precision = bytes.u8(offset);
        frame.height = bytes.be16(offset + 1);
        frame.width = bytes.be16(offset + 3);
        frame.components = bytes.u8(offset + 5);
        // What a PDF reader's DCT filter takes as it is: 8-bit Huffman frames, grey or colour.
        frame.dctCompatible = precision == 8 && marker <= 0xC2 &&
                              (frame.components == 1 || frame.components == 3);
        found = true;
        return false;
    });
    return found;
}

} // namespace kestrove
