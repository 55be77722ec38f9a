/*
 * Tests the audio conversion helpers. They cover the converter command line for each target
 * format, turning extended-length paths into plain ones, and finding the converter beside the
 * program. They also cover which source and target pairs are allowed, and turning converter error
 * text into sentences. Refusals are caught as Failure and compared by their message.
 */
#include "core/audio_command.h"
#include "core/failure.h"

#include <gtest/gtest.h>

using namespace kestrove;

namespace {

const std::wstring converter = L"C:\\Program Files\\Kestrove\\ffmpeg.exe";

// When checkAudioPair throws nothing, an empty message comes back, so allowed pairs are compared
// with L"".
std::wstring refusal(Format source, Format target)
{
    try {
        checkAudioPair(source, target);
    } catch (const Failure& failure) {
        return failure.message;
    }
    return L"";
}

} // namespace

TEST(AudioCommand, CommandLineOfEveryTarget)
{
    // The shared part quotes the converter and the input and maps only the first audio stream. It
    // drops video, subtitle and data streams and copies the metadata. Each target then adds its
    // codec and container, followed by the quoted temporary output.
    const std::wstring head = L"\"C:\\Program Files\\Kestrove\\ffmpeg.exe\" -hide_banner -nostdin -nostats "
                              L"-loglevel error -y -i \"D:\\Music\\Song one.wav\" "
                              L"-map 0:a:0 -vn -sn -dn -map_metadata 0 ";
    const std::wstring tail = L" \"D:\\Music\\.kestrove-1-2-3.tmp\"";
    struct Case { Format target; const wchar_t* codec; };
    const Case cases[] = {
        {Format::mp3, L"-c:a libmp3lame -q:a 2 -f mp3"},
        {Format::wav, L"-c:a pcm_s16le -f wav"},
        {Format::m4a, L"-c:a aac -b:a 192k -f ipod"},
        {Format::flac, L"-c:a flac -f flac"},
        {Format::ogg, L"-c:a libvorbis -q:a 5 -f ogg"},
        {Format::opus, L"-c:a libopus -b:a 128k -f opus"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ffmpegCommandLine(converter, L"D:\\Music\\Song one.wav", c.target, L"D:\\Music\\.kestrove-1-2-3.tmp"),
                  head + c.codec + tail)
            << formatName(c.target);
    }
    EXPECT_EQ(quoted(L""), L"\"\"");
    // quoted only wraps the text in double quotes, so a "b" becomes "a "b"".
    EXPECT_EQ(quoted(L"a \"b\""), L"\"a \"b\"\""); // nothing escaped
}

TEST(AudioCommand, PlainOutputPathAndConverterLocation)
{
    struct Case { const wchar_t* in; const wchar_t* out; };
    const Case plain[] = {
        {L"\\\\?\\C:\\Music\\.kestrove-1-2-3.tmp", L"C:\\Music\\.kestrove-1-2-3.tmp"},
        {L"\\\\?\\UNC\\server\\share\\.kestrove-1-2-3.tmp", L"\\\\server\\share\\.kestrove-1-2-3.tmp"},
        {L"C:\\Music\\a.tmp", L"C:\\Music\\a.tmp"},
        {L"\\\\server\\share\\a.tmp", L"\\\\server\\share\\a.tmp"},
        {L"", L""},
    };
    for (const auto& c : plain) EXPECT_EQ(plainPath(c.in), c.out) << c.in;

    // The file name after whichever separator comes last is replaced, so C:/K/sub\kestrove.exe
    // keeps C:/K/sub\. A name with no separator gives the bare converter name, and an empty path
    // stays empty.
    const Case located[] = {
        {L"C:\\Program Files\\Kestrove\\kestrove.exe", L"C:\\Program Files\\Kestrove\\ffmpeg.exe"},
        {L"\\\\?\\C:\\K\\kestrove.exe", L"\\\\?\\C:\\K\\ffmpeg.exe"},
        {L"C:/K/sub\\kestrove.exe", L"C:/K/sub\\ffmpeg.exe"},
        {L"C:\\K/kestrove.exe", L"C:\\K/ffmpeg.exe"},
        {L"kestrove.exe", L"ffmpeg.exe"},
        {L"", L""},
    };
    for (const auto& c : located) EXPECT_EQ(converterPathFor(c.in), c.out) << c.in;
}

TEST(AudioCommand, AllowedAndRefusedPairs)
{
    const std::wstring refused = L"That conversion isn't available.";
    const Format targets[] = {Format::mp3, Format::wav, Format::m4a, Format::flac, Format::ogg, Format::opus};
    // The loop runs through one value past wma, so it relies on the enum's order. Video sources
    // from mp4 to avi may go to every listed target. Audio sources may go only to a different
    // format, and everything else is refused.
    for (int s = static_cast<int>(Format::none); s <= static_cast<int>(Format::wma) + 1; ++s) {
        const Format source = static_cast<Format>(s);
        const bool video = source >= Format::mp4 && source <= Format::avi;
        const bool audio = source >= Format::mp3 && source <= Format::wma;
        for (Format target : targets) {
            const bool allowed = video || (audio && source != target);
            EXPECT_EQ(refusal(source, target), allowed ? L"" : refused) << s << " to " << formatName(target);
        }
        // Sources only, pictures, documents and videos are never targets.
        for (Format target : {Format::aac, Format::wma, Format::mp4, Format::webm, Format::png, Format::pdf,
                              Format::none}) {
            EXPECT_EQ(refusal(source, target), refused) << s << " to " << formatName(target);
        }
    }
}

TEST(AudioCommand, ErrorTextsBecomeSentences)
{
    const std::wstring noAudio = L"This file has no audio in it.";
    const std::wstring noSound = L"This video has no sound to extract.";
    const std::wstring codec = L"This file's sound uses a codec Kestrove can't read yet.";
    // A video with no audio stream gives noSound, while an audio source gives noAudio. The
    // "Invalid data" line outranks a later disk-space line. Any other text uses its last non-empty
    // line, and a detail longer than 160 characters is cut to 160 followed by an ellipsis, while
    // exactly 160 characters are kept whole.
    struct Case { Format source; std::wstring text; std::wstring message; };
    // Texts as ffmpeg 5.1 writes them, with the line ends it uses on Windows.
    const Case cases[] = {
        {Format::mkv, L"Stream map '0:a:0' matches no streams.\r\nTo ignore this, add a trailing '?' to the map.\r\n",
         noSound},
        {Format::avi, L"Output file #0 does not contain any stream\r\n", noSound},
        {Format::mp4, L"Output file does not contain any stream\n", noSound},
        {Format::flac, L"Output file does not contain any stream\n", noAudio},
        {Format::m4a,
         L"[mov,mp4,m4a,3gp,3g2,mj2 @ 000001] moov atom not found\r\nZ:\\in\\bad.m4a: Invalid data found when "
         L"processing input\r\n",
         L"This M4A file is damaged or incomplete."},
        {Format::wav, L"Z:\\in\\random.wav: Invalid data found when processing input\r\n",
         L"This WAV file is damaged or incomplete."},
        {Format::mkv, L"[matroska,webm @ 0001] EBML header parsing failed\r\n",
         L"This MKV file is damaged or incomplete."},
        {Format::mp4, L"moov atom not found", L"This MP4 file is damaged or incomplete."},
        {Format::wav, L"Invalid data found when processing input\nNo space left on device\n",
         L"This WAV file is damaged or incomplete."},
        {Format::mkv, L"Decoder (codec dts) not found for input stream #0:1\r\n", codec},
        {Format::mp3, L"Z:\\out\\x.tmp: No space left on device\r\n", L"There isn't enough free disk space."},
        {Format::mp3, L"Z:\\out\\x.tmp: Permission denied\r\n", L"Windows denied access to the file or folder."},
        // Anything else: the last line as the detail.
        {Format::mp3,
         L"[mp3 @ 0001] Failed to read frame size: Could not seek to 2573.\r\nZ:\\in\\text.mp3: Invalid argument\r\n",
         L"The audio couldn't be converted (Z:\\in\\text.mp3: Invalid argument)."},
        {Format::wav, L"", L"The audio couldn't be converted."},
        {Format::wav, L"\r\n\n", L"The audio couldn't be converted."},
        {Format::wav, L"first line\nlast line", L"The audio couldn't be converted (last line)."},
        {Format::wav, L"decoder not found", L"The audio couldn't be converted (decoder not found)."},
        {Format::wav, L"line\n" + std::wstring(200, L'x') + L"\r\n",
         L"The audio couldn't be converted (" + std::wstring(160, L'x') + L"\u2026)."},
        {Format::wav, std::wstring(160, L'y'), L"The audio couldn't be converted (" + std::wstring(160, L'y') + L")."},
    };
    for (const auto& c : cases) EXPECT_EQ(audioFailureMessage(c.text, c.source), c.message) << c.text;

    // contains is case-sensitive.
    EXPECT_TRUE(contains(L"abc", L"bc"));
    EXPECT_FALSE(contains(L"abc", L"BC"));
}
