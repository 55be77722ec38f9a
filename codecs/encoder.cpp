// Chooses the writer or library bridge and its quality for each target, and collects
// the sentences about what the output lost.
#include "codecs/encoder.h"

#include <cstring>

#include "codecs/avif.h"
#include "codecs/bmp.h"
#include "codecs/ico.h"
#include "codecs/jpeg.h"
#include "codecs/metadata.h"
#include "codecs/pdf.h"
#include "codecs/png.h"
#include "codecs/tiff.h"
#include "codecs/webp.h"
#include "core/failure.h"

namespace kestrove {
namespace {

// Builds the value from four bytes, lowest first; the top byte is widened to uint32_t before its
// shift of 24 so that it can't overflow a signed int.
uint32_t readLittle32(const uint8_t* bytes)
{
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// The first image chunk decides: "VP8 " is lossy, "VP8L" lossless; anything else
// ("VP8X", "ALPH", "ICCP", ...) is stepped over.
bool isLossyWebp(const std::vector<uint8_t>& file)
{
    // Files of seven bytes or fewer are treated as lossless; files of 8 to 11 bytes also end as
    // lossless, because the first chunk header at 12 no longer fits the loop test.
    const size_t length = file.size();
    if (length <= 7)
        return false;
    size_t offset = 12; // after "RIFF", the file size and "WEBP"
    while (length >= 8 && offset <= length - 8) {
        const uint8_t* header = file.data() + offset;
        if (std::memcmp(header, "VP8 ", 4) == 0)
            return true;
        if (std::memcmp(header, "VP8L", 4) == 0)
            return false;
        const uint64_t size = readLittle32(header + 4);
        // A chunk that claims more bytes than remain ends the search as lossless; offset is at
        // most length - 8 here, so the subtraction can't wrap.
        if (size > length - 8 - offset)
            return false;
        // Skips the 8-byte header, the payload and one pad byte for odd sizes: a 9-byte "ICCP"
        // chunk at 12 moves the offset to 12 + 8 + 9 + 1 = 30.
        offset += 8 + static_cast<size_t>(size) + (size & 1);
    }
    return false;
}

// Sentences are joined with a single space, and the first one gets none.
void addNote(std::wstring& notes, const wchar_t* sentence)
{
    if (!notes.empty())
        notes += L' ';
    notes += sentence;
}

// Opaque pictures are left untouched and add no note, so the sentence appears only when pixels
// actually changed.
void fillTransparencyWithWhite(Picture& picture, std::wstring& notes)
{
    if (!hasTransparency(picture))
        return;
    flattenOnWhite(picture);
    addNote(notes, L"Transparency filled with white.");
}

// The picture is flattened in place before encoding; smallerJpg picks quality 70 progressive
// (which keeps 4:2:0 sampling) over quality 92 baseline at 4:4:4.
std::vector<uint8_t> encodeJpegTarget(Picture& picture, bool smallerJpg, std::wstring& notes)
{
    fillTransparencyWithWhite(picture, notes);
    const std::vector<uint8_t> jpeg =
        smallerJpg ? encodeJpeg(picture, 70, true) : encodeJpeg(picture, 92, false);
    return embedIccInJpeg(jpeg, picture.icc); // an empty profile leaves the file as it is
}

// A JPG source that reached here unrotated and unresized can go into the PDF as it is,
// without a second lossy encode.
bool passesJpegIntoPdf(const Picture& picture, Format source, const std::vector<uint8_t>& file, JpegFrame& frame)
{
    if (source != Format::jpg)
        return false;
    // Only an orientation of 1 qualifies; any other value rules out passing the file through.
    if (readOrientation(Format::jpg, file.data(), file.size()) != 1)
        return false;
    if (!readJpegFrame(file.data(), file.size(), frame) || !frame.dctCompatible)
        return false;
    // Negative sizes are rejected before the casts so they can't wrap into a match; comparing both
    // sides with the picture catches a resize.
    return frame.width >= 0 && frame.height >= 0 && static_cast<uint32_t>(frame.width) == picture.width &&
           static_cast<uint32_t>(frame.height) == picture.height;
}

std::vector<uint8_t> encodePdfTarget(const Picture& picture, Format source, const std::vector<uint8_t>& file)
{
    JpegFrame frame;
    // On success frame holds the size and component count used for the PDF's image; otherwise the
    // pixels go through writePdfFromPixels.
    if (passesJpegIntoPdf(picture, source, file, frame))
        return writePdfFromJpeg(file, frame.width, frame.height, frame.components, picture.dpiX, picture.dpiY,
                                picture.icc);
    return writePdfFromPixels(picture);
}

} // namespace

// JPG and AVIF always count as lossy, WebP depends on its first image chunk, and every other
// source counts as lossless.
bool isLossySource(Format source, const std::vector<uint8_t>& file)
{
    switch (source) {
    case Format::jpg:
    case Format::avif:
        return true;
    case Format::webp:
        return isLossyWebp(file);
    default:
        return false;
    }
}

// picture may be changed in place: JPG and BMP targets flatten its transparency. lossySource picks
// lossless WebP for lossless sources, and AVIF at 80 with false for lossy ones or 90 with true
// otherwise; threads reaches only the AVIF encoder.
EncodeResult encodePicture(Picture& picture, Format source, const std::vector<uint8_t>& file, bool lossySource,
                           Target target, int threads)
{
    EncodeResult result;
    switch (target.format) {
    case Format::png:
        result.bytes = writePng(picture);
        break;
    case Format::jpg:
        result.bytes = encodeJpegTarget(picture, target.smallerJpg, result.notes);
        break;
    case Format::webp:
        result.bytes = encodeWebp(picture, !lossySource);
        break;
    case Format::avif:
        result.bytes = lossySource ? encodeAvif(picture, 80, false, threads) : encodeAvif(picture, 90, true, threads);
        break;
    case Format::tiff:
        result.bytes = writeTiff(picture);
        break;
    case Format::bmp:
        fillTransparencyWithWhite(picture, result.notes);
        if (!picture.icc.empty())
            addNote(result.notes, L"BMP: colour profile not kept.");
        result.bytes = writeBmp(picture);
        break;
    // The icon keeps its transparency, so only the dropped profile is noted.
    case Format::ico:
        if (!picture.icc.empty())
            addNote(result.notes, L"ICO: colour profile not kept.");
        result.bytes = writeIco(picture);
        break;
    case Format::pdf:
        result.bytes = encodePdfTarget(picture, source, file);
        break;
    default:
        // Any target format not listed above ends the encode with this Failure.
        throw Failure{L"That format isn't supported."};
    }
    return result;
}

} // namespace kestrove
