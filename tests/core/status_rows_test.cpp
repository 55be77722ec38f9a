/*
 * Checks statusRows, which turns a StatusChecks record of five flags into five display rows, each
 * with a name, a detail, an ok flag, a status word and a hint, and ffmpegBeside, which builds the
 * ffmpeg.exe path next to a given executable. The flags are fixed here, so no real component is
 * probed. From the cases shown, the first four flags are true when a component works, while the
 * fifth works the other way: all-working passes false there and all-failing passes true.
 */
#include "core/status_rows.h"

#include <gtest/gtest.h>

namespace kestrove {
namespace {

TEST(StatusRows, EveryRowWorking)
{
    // The last flag is false because, as the failing test shows, true turns the fifth row into
    // Paused.
    StatusChecks all{true, true, true, true, false};
    const std::vector<ServerStatus> rows = statusRows(all);
    const std::vector<std::pair<std::wstring, std::wstring>> names = {
        {L"Image server", L"PNG, JPG, WebP, AVIF, GIF, TIFF, BMP, ICO and PDF pages"},
        {L"iPhone photo server", L"HEIC photos"},
        {L"Audio and video server", L"MP3, WAV, M4A, FLAC, OGG, OPUS, and sound from videos"},
        {L"Document server", L"PDF, DOCX, DOC, RTF, ODT, TXT, HTML (Microsoft Word)"},
        {L"Shift shortcut", L"Opens the picker while you drag a file"}};
    // Asserted before the loop so the indexed reads can't run past a shorter result.
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].name, names[i].first);
        EXPECT_EQ(rows[i].detail, names[i].second);
        EXPECT_TRUE(rows[i].ok);
        EXPECT_EQ(rows[i].status, L"Active");
        EXPECT_EQ(rows[i].hint, L"");
    }
}

TEST(StatusRows, FailingRowsCarryTheirHint)
{
    // Every flag reads as a failure: the four components false and the fifth true.
    const std::vector<ServerStatus> rows = statusRows(StatusChecks{false, false, false, false, true});
    const std::wstring hints[] = {L"Windows Imaging Component isn't responding. Restart Windows.",
                                  L"Install \"HEIF Image Extensions\" from the Microsoft Store.",
                                  L"ffmpeg.exe is missing. Reinstall Kestrove.",
                                  L"Install Microsoft Word to convert documents.",
                                  L"Turn it on with the switch at the top right."};
    ASSERT_EQ(rows.size(), 5u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FALSE(rows[i].ok) << i;
        EXPECT_EQ(rows[i].hint, hints[i]);
        // The fifth row is the shortcut row, whose failure reads Paused rather than Inactive.
        EXPECT_EQ(rows[i].status, i == 4 ? L"Paused" : L"Inactive");
    }
}

TEST(StatusRows, OnlyTheFailingRowChanges)
{
    // Only the second flag fails: its neighbours keep Active and an empty hint, so one failure
    // doesn't spill onto other rows.
    const std::vector<ServerStatus> rows = statusRows(StatusChecks{true, false, true, true, false});
    EXPECT_EQ(rows[0].status, L"Active");
    EXPECT_EQ(rows[1].status, L"Inactive");
    EXPECT_EQ(rows[2].status, L"Active");
    EXPECT_EQ(rows[2].hint, L"");
}

TEST(StatusRows, FfmpegIsLookedForBesideTheExecutable)
{
    struct Case { const wchar_t* executable; const wchar_t* ffmpeg; };
    // The folder part is kept as given, with either slash kind or a mix, and only the last name is
    // replaced; with no separator, or an empty path, the bare file name comes back.
    for (const Case& c : {Case{L"C:\\Program Files\\Kestrove\\Kestrove.exe", L"C:\\Program Files\\Kestrove\\ffmpeg.exe"},
                          Case{L"Z:/build/dist/kestrove.exe", L"Z:/build/dist/ffmpeg.exe"},
                          Case{L"C:\\a/b\\kestrove.exe", L"C:\\a/b\\ffmpeg.exe"},
                          Case{L"kestrove.exe", L"ffmpeg.exe"}, Case{L"", L"ffmpeg.exe"}})
        EXPECT_EQ(ffmpegBeside(c.executable), c.ffmpeg);
}

} // namespace
} // namespace kestrove
