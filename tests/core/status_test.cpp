// The component status on this machine: imaging works, the HEIF decoder is missing,
// ffmpeg.exe and Word come and go with the test.
#include "core/status.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include "word_standin_support.h"

namespace kestrove {
namespace {

// Finds ffmpeg.exe where the status check looks for it, next to the running test executable, whose
// path GetModuleFileNameW gives for a null module.
std::wstring ffmpegBesideMe()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return ffmpegBeside(path);
}

// Keeps only the status word of each row, so one comparison covers all five rows for a given pause
// state.
std::vector<std::wstring> statusTexts(bool paused)
{
    std::vector<std::wstring> texts;
    for (const ServerStatus& row : serverStatuses(paused)) texts.push_back(row.status);
    return texts;
}

TEST(Status, RowsFollowWhatThisComputerHas)
{
    // serverStatuses is called with COM initialised on this thread; CoUninitialize at the end
    // balances this call.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    const std::wstring ffmpeg = ffmpegBesideMe();
    // Clears whatever an earlier run left under the ffmpeg name, folder or file, so the first rows
    // see it missing; a call that finds nothing fails quietly.
    RemoveDirectoryW(ffmpeg.c_str());
    DeleteFileW(ffmpeg.c_str());
    testing::unregisterWordStandin();

    const std::vector<ServerStatus> rows = serverStatuses(false);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].name, L"Image server");
    EXPECT_TRUE(rows[0].ok);
    EXPECT_EQ(rows[0].hint, L"");
    EXPECT_EQ(rows[1].status, L"Inactive");
    EXPECT_EQ(rows[1].hint, L"Install \"HEIF Image Extensions\" from the Microsoft Store.");
    EXPECT_EQ(rows[2].hint, L"ffmpeg.exe is missing. Reinstall Kestrove.");
    EXPECT_EQ(rows[3].hint, L"Install Microsoft Word to convert documents.");
    EXPECT_EQ(statusTexts(false), (std::vector<std::wstring>{L"Active", L"Inactive", L"Inactive", L"Inactive", L"Active"}));
    // Pausing changes only the fifth row; the component rows match the unpaused call.
    EXPECT_EQ(statusTexts(true), (std::vector<std::wstring>{L"Active", L"Inactive", L"Inactive", L"Inactive", L"Paused"}));

    // Anything named ffmpeg.exe counts, a folder too.
    ASSERT_TRUE(CreateDirectoryW(ffmpeg.c_str(), nullptr));
    EXPECT_EQ(statusTexts(false)[2], L"Active");
    RemoveDirectoryW(ffmpeg.c_str());
    // Two bytes are enough, since the check looks only for the name and doesn't run the file.
    testing::writeFile(ffmpeg, std::string("MZ"));
    EXPECT_EQ(statusTexts(false)[2], L"Active");
    DeleteFileW(ffmpeg.c_str());
    EXPECT_EQ(statusTexts(false)[2], L"Inactive");

    // Registered is enough; Word isn't started.
    {
        testing::WordStandin word;
        const std::vector<ServerStatus> withWord = serverStatuses(false);
        EXPECT_EQ(withWord[3].status, L"Active");
        EXPECT_EQ(withWord[3].hint, L"");
        EXPECT_FALSE(word.started());
    }
    EXPECT_EQ(statusTexts(false)[3], L"Inactive");
    CoUninitialize();
}

} // namespace
} // namespace kestrove
