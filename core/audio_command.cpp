/*
 * Builds the ffmpeg command line for an allowed source and target pair, and turns ffmpeg's error
 * output into a sentence for the user. codecArguments decides which targets checkAudioPair allows,
 * and ffmpegCommandLine splices that same string between the quoted input and output paths.
 * converterPathFor and plainPath prepare the paths. audioFailureMessage matches known error
 * phrases and otherwise falls back on detailOf's last line.
 */
#include "core/audio_command.h"

#include "core/failure.h"

namespace kestrove {
namespace {

constexpr size_t maxDetailLength = 160;

// The last line of the error text, without trailing line ends, cut for a message.
std::wstring detailOf(const std::wstring& errorText)
{
    std::wstring text = errorText;
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n')) text.pop_back();
    const size_t lineFeed = text.rfind(L'\n');
    if (lineFeed != std::wstring::npos) text.erase(0, lineFeed + 1);
    // The text is cut at 160 units and marked with an ellipsis.
    if (text.size() > maxDetailLength) text = text.substr(0, maxDetailLength) + L"\u2026";
    return text;
}

} // namespace

std::wstring quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

bool contains(const std::wstring& text, const wchar_t* part)
{
    return text.find(part) != std::wstring::npos;
}

const wchar_t* codecArguments(Format target)
{
    switch (target) {
    case Format::mp3: return L"-c:a libmp3lame -q:a 2 -f mp3";
    case Format::wav: return L"-c:a pcm_s16le -f wav";
    case Format::m4a: return L"-c:a aac -b:a 192k -f ipod";
    case Format::flac: return L"-c:a flac -f flac";
    case Format::ogg: return L"-c:a libvorbis -q:a 5 -f ogg";
    case Format::opus: return L"-c:a libopus -b:a 128k -f opus";
    default: return nullptr;
    }
}

void checkAudioPair(Format source, Format target)
{
    // Audio sources are the enum range mp3 through wma, so this depends on the order of Format.
    // Any video passes, while audio to its own format is refused: wav to wav throws, and mp4 to
    // mp3 passes.
    const bool audioSource = source >= Format::mp3 && source <= Format::wma;
    if (codecArguments(target) == nullptr || !(isVideo(source) || (audioSource && source != target)))
        throw Failure{L"That conversion isn't available."};
}

std::wstring converterPathFor(const std::wstring& modulePath)
{
    if (modulePath.empty()) return L"";
    // Both separators count. A bare file name has none and yields just "ffmpeg.exe".
    const size_t separator = modulePath.find_last_of(L"\\/");
    const std::wstring folder = separator == std::wstring::npos ? L"" : modulePath.substr(0, separator + 1);
    return folder + L"ffmpeg.exe";
}

std::wstring plainPath(const std::wstring& path)
{
    // "\\?\UNC\server\share" becomes "\\server\share". This test must come before the shorter
    // prefix, which would otherwise leave "UNC\server\share".
    if (path.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + path.substr(8);
    if (path.starts_with(L"\\\\?\\")) return path.substr(4);
    return path;
}

std::wstring ffmpegCommandLine(const std::wstring& converter, const std::wstring& sourcePath,
                               Format target, const std::wstring& plainOutputPath)
{
    // -map 0:a:0 takes the first audio stream only. A source without one makes ffmpeg report that
    // the map matches no streams, which audioFailureMessage turns into the no-sound sentence. -y
    // overwrites an existing output.
    return quoted(converter) + L" -hide_banner -nostdin -nostats -loglevel error -y -i " + quoted(sourcePath) +
           L" -map 0:a:0 -vn -sn -dn -map_metadata 0 " + codecArguments(target) + L" " + quoted(plainOutputPath);
}

std::wstring audioFailureMessage(const std::wstring& errorText, Format source)
{
    const std::wstring& t = errorText;
    // The tests run in order and the first group that matches decides the sentence.
    if (contains(t, L"matches no streams") || contains(t, L"does not contain any stream") ||
        contains(t, L"Output file does not contain"))
        return isVideo(source) ? L"This video has no sound to extract." : L"This file has no audio in it.";
    if (contains(t, L"Invalid data found") || contains(t, L"moov atom not found") ||
        contains(t, L"EBML header parsing failed"))
        return L"This " + std::wstring(formatName(source)) + L" file is damaged or incomplete.";
    // Both words are required, so "moov atom not found", already handled above, and other stray
    // "not found" texts don't match here.
    if (contains(t, L"Decoder") && contains(t, L"not found"))
        return L"This file's sound uses a codec Kestrove can't read yet.";
    if (contains(t, L"No space left")) return L"There isn't enough free disk space.";
    if (contains(t, L"Permission denied")) return L"Windows denied access to the file or folder.";
    const std::wstring detail = detailOf(t);
    return L"The audio couldn't be converted" + (detail.empty() ? L"." : L" (" + detail + L").");
}

} // namespace kestrove
