/*
 * Exercises convertFile's failure paths: unreadable or oversized pictures, failing audio and
 * document conversions, and missing sources. Each test builds files in a TempFolder, converts
 * them, then checks the ConversionResult fields and that the folder holds only the sources
 * afterwards.
 */
#include "core/convert_file.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "core/failure.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// Creates or truncates the file, then moves the pointer to size and sets the end there, so the
// file reaches that length without the test writing any bytes. An ASSERT failure returns from this
// helper only, and the calling test goes on.
void makeFileOfSize(const std::wstring& path, int64_t size)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER at;
    at.QuadPart = size;
    ASSERT_TRUE(SetFilePointerEx(file, at, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file));
    CloseHandle(file);
}

const Target toPng{Format::png, false, 0};

} // namespace

TEST(ConvertFile, PictureReadFailuresBecomeSentences)
{
    TempFolder dir;
    writeFile(dir.file(L"empty.png"), std::string());
    writeFile(dir.file(L"notes.png"), std::string("just some text"));
    writeFile(dir.file(L"one.bmp"), std::string("x"));
    // The length 28 is given because the literal holds NUL bytes that would otherwise end it
    // early.
    writeFile(dir.file(L"anim.png"), std::string("\x89PNG\r\n\x1a\n\0\0\0\x08" "acTL12345678CRC!", 28));

    struct Case { const wchar_t* name; std::wstring error; uint64_t originalSize; };
    // originalSize is the source's length in bytes, or 0 for the file that doesn't exist; Windows
    // error 2 is file-not-found.
    const Case cases[] = {
        {L"empty.png", L"The file is empty.", 0},
        {L"notes.png", L"This file isn't an image Kestrove can read.", 14},
        {L"one.bmp", L"This file isn't an image Kestrove can read.", 1},
        {L"anim.png", L"Animated PNG isn't supported: only one frame would survive.", 28},
        {L"missing.png", windowsFailure(2).message, 0},
    };
    for (const auto& c : cases) {
        ConversionResult r = convertFile(dir.file(c.name), toPng);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.sourcePath, dir.file(c.name));
        EXPECT_EQ(r.savedPath, L"");
        EXPECT_EQ(r.originalSize, c.originalSize) << c.name;
    }
    // Nothing was written beside the sources.
    EXPECT_EQ(dir.names(), (std::vector<std::wstring>{L"anim.png", L"empty.png", L"notes.png", L"one.bmp"}));
}

TEST(ConvertFile, PictureFilesUpTo512MiBAreRead)
{
    TempFolder dir;
    // 536870913 is 512 × 1024 × 1024 plus one byte, the smallest size over the limit.
    makeFileOfSize(dir.file(L"big.png"), 536870913);
    ConversionResult tooBig = convertFile(dir.file(L"big.png"), toPng);
    EXPECT_EQ(tooBig.error, L"The file is larger than 512 MB.");

    // Exactly 512 MiB is read whole, then judged by its content.
    makeFileOfSize(dir.file(L"edge.png"), 536870912);
    // At exactly 536870912 bytes the size check passes and originalSize reports the full length,
    // so this rejection comes from the content.
    ConversionResult edge = convertFile(dir.file(L"edge.png"), toPng);
    EXPECT_EQ(edge.error, L"This file isn't an image Kestrove can read.");
    EXPECT_EQ(edge.originalSize, 536870912u);
}

TEST(ConvertFile, FailingAudioAndDocumentBranchesLeaveNothingBehind)
{
    TempFolder dir;
    writeFile(dir.file(L"song.wav"), std::string("RIFF....WAVE"));
    writeFile(dir.file(L"letter.docx"), std::string("PK"));
    struct Case { const wchar_t* name; Format target; uint64_t size; };
    // A 12-byte WAV is sent to MP3 and a 2-byte DOCX to PDF; only some error text is required, not
    // a particular sentence.
    for (const Case& c : {Case{L"song.wav", Format::mp3, 12}, Case{L"letter.docx", Format::pdf, 2}}) {
        ConversionResult r = convertFile(dir.file(c.name), {c.target, false, 0});
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        EXPECT_EQ(r.originalSize, c.size) << c.name;
    }
    // No temporary file is left behind, and the sources are untouched.
    EXPECT_EQ(dir.names(), (std::vector<std::wstring>{L"letter.docx", L"song.wav"}));
    EXPECT_EQ(readFile(dir.file(L"song.wav")).size(), 12u);
}

TEST(ConvertFile, MissingAudioSourceGivesTheNotFoundSentence)
{
    TempFolder dir;
    ConversionResult r = convertFile(dir.file(L"gone.mp3"), {Format::wav, false, 0});
    EXPECT_EQ(r.error, windowsFailure(2).message);
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{});
}
