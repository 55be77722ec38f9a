/*
 * Turns one source file into one saved output by one of three branches, chosen from the source's
 * extension. Audio and video go through ffmpeg into a temporary file that is then committed;
 * documents go through Word into memory; pictures are decoded, oriented, optionally resized and
 * re-encoded in memory. Each branch fills the shared ConversionResult and sets ok as its last
 * step. convertFile catches failures into result.error, so callers get a sentence instead of an
 * exception.
 */
#include "core/convert_file.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "codecs/avif.h"
#include "codecs/encoder.h"
#include "codecs/picture.h"
#include "codecs/webp.h"
#include "core/audio.h"
#include "core/conversion_rules.h"
#include "core/documents.h"
#include "core/failure.h"
#include "core/imaging.h"
#include "core/output_files.h"
#include "core/paths.h"
#include "core/sniff.h"
#include "core/win_handle.h"

namespace kestrove {
namespace {

// The limit is inclusive: a file of exactly 512 MiB is still read.
constexpr uint64_t maxPictureFileBytes = 536870912; // 512 MiB, inclusive
// ReadFile takes a DWORD count, so the file is read in pieces of at most 1 MiB.
constexpr DWORD maxReadChunk = 1048576;

uint64_t fileSizeOf(const std::wstring& sourcePath)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(longPath(sourcePath).c_str(), GetFileExInfoStandard, &data))
        throw windowsFailure(GetLastError());
    return (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::vector<uint8_t> readWholeFile(const std::wstring& sourcePath)
{
    UniqueHandle file(CreateFileW(longPath(sourcePath).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) throw windowsFailure(GetLastError());
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) throw windowsFailure(GetLastError());
    // Both size checks run before the vector is allocated.
    if (size.QuadPart == 0) throw Failure{L"The file is empty."};
    if (uint64_t(size.QuadPart) > maxPictureFileBytes) throw Failure{L"The file is larger than 512 MB."};

    std::vector<uint8_t> bytes(static_cast<size_t>(size.QuadPart));
    size_t offset = 0;
    while (offset < bytes.size()) {
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - offset, maxReadChunk));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + offset, chunk, &read, nullptr))
            throw windowsFailure(GetLastError());
        // A read of 0 before the vector is full means the file shrank after GetFileSizeEx reported
        // its size.
        if (read == 0) throw Failure{L"The file changed while it was being read."};
        offset += read;
    }
    return bytes;
}

int threadCount()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    // The processor count is clamped to 1–8. For example, a 16-core machine gets 8 threads for the
    // AVIF decoder and the encoder.
    return static_cast<int>(std::clamp<DWORD>(info.dwNumberOfProcessors, 1, 8));
}

void convertAudioBranch(ConversionResult& result, Format source, const Target& target)
{
    result.originalSize = fileSizeOf(result.sourcePath);
    const std::wstring temp = longPath(tempPathFor(result.sourcePath));
    // On any failure, the partial temporary output is deleted and the exception rethrown, so
    // convertFile still reports it.
    try {
        result.newSize = convertAudio(result.sourcePath, source, target.format, temp, result.notes);
    } catch (...) {
        deleteWithRetries(temp);
        throw;
    }
    result.savedPath = commitOutput(temp, result.sourcePath, L"", formatExtension(target.format));
    result.ok = true;
}

void convertDocumentBranch(ConversionResult& result, Format source, const Target& target)
{
    result.originalSize = fileSizeOf(result.sourcePath);
    std::vector<uint8_t> bytes = convertDocument(result.sourcePath, source, target.format, result.notes);
    result.savedPath = saveOutput(result.sourcePath, L"", formatExtension(target.format), bytes);
    result.newSize = bytes.size();
    result.ok = true;
}

void convertPictureBranch(ConversionResult& result, const Target& target)
{
    // The whole file stays in memory until the output is saved: the encoder reads
    // metadata from it.
    const std::vector<uint8_t> file = readWholeFile(result.sourcePath);
    result.originalSize = file.size();
    // The decoder is picked from the content, not the extension. A .jpg file that holds WebP bytes
    // therefore goes to decodeWebp.
    const Format source = sniffImageFormat(file);
    const int threads = threadCount();

    std::wstring decoderNotes;
    Picture picture = source == Format::webp   ? decodeWebp(file)
                      : source == Format::avif ? decodeAvif(file, threads)
                                               : decodeWithWic(source, file, decoderNotes);
    // Orientation is applied before resizing, so the resize works on the displayed sides.
    applyOrientation(picture);

    if (target.resizePercent != 0) {
        // Each side is computed separately. For example, 50% of 4000 × 3000 gives 2000 × 1500.
        uint32_t width = resizedSide(target.resizePercent, picture.width);
        uint32_t height = resizedSide(target.resizePercent, picture.height);
        picture.pixels = resampleArea(picture.pixels, picture.width, picture.height, width, height);
        picture.width = width;
        picture.height = height;
    }

    std::vector<uint8_t> output;
    std::wstring encoderNotes;
    // GIF bypasses encodePicture. A picture with any transparency is flattened on white first, and
    // a note says so.
    if (target.format == Format::gif) {
        if (hasTransparency(picture)) {
            flattenOnWhite(picture);
            encoderNotes = L"Transparency filled with white.";
        }
        output = encodeGif(picture);
    } else {
        bool lossy = isLossySource(source, file);
        EncodeResult encoded = encodePicture(picture, source, file, lossy, target, threads);
        output = std::move(encoded.bytes);
        encoderNotes = std::move(encoded.notes);
    }

    // Decoder notes come first, then encoder notes, then the not-smaller remark.
    result.notes = decoderNotes;
    appendNote(result.notes, encoderNotes);
    // The comparison is against the whole source file, so a smaller-JPG run that didn't shrink it
    // still saves, with a note.
    if (target.smallerJpg && output.size() >= file.size())
        appendNote(result.notes, L"Not smaller: the original was already compressed this much.");

    result.savedPath = saveOutput(result.sourcePath, outputSuffix(target), formatExtension(target.format), output);
    result.newSize = output.size();
    result.ok = true;
}

} // namespace

ConversionResult convertFile(const std::wstring& sourcePath, Target target)
{
    ConversionResult result;
    result.sourcePath = sourcePath;
    try {
        // The branch comes from the extension. branchFor sends anything that is not audio, video
        // or a document to the picture branch, where sniffing decides.
        const Format source = formatFromExtension(extensionOf(sourcePath));
        switch (branchFor(source)) {
        case Branch::audio: convertAudioBranch(result, source, target); break;
        case Branch::document: convertDocumentBranch(result, source, target); break;
        case Branch::picture: convertPictureBranch(result, target); break;
        }
    } catch (const Failure& failure) {
        // Failure carries the user's sentence. bad_alloc is caught before std::exception, its
        // base, so it keeps its own message, and anything else, such as std::invalid_argument,
        // gets the generic one.
        result.error = failure.message;
    } catch (const std::bad_alloc&) {
        result.error = L"Not enough memory for this image.";
    } catch (const std::exception&) {
        result.error = L"The conversion stopped unexpectedly.";
    }
    // Clearing here keeps savedPath empty on every failure, whatever step a branch reached.
    if (!result.ok) result.savedPath.clear();
    return result;
}

} // namespace kestrove
