#include "core/audio_command.h"
#include "core/failure.h"
#include "core/ffmpeg_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// The ffmpeg.exe of this build, as Wine sees the build folder.
std::wstring builtConverter()
{
    std::string path = std::string("Z:") + KESTROVE_BINARY_DIR + "/dist/ffmpeg.exe";
    for (char& c : path) if (c == '/') c = '\\';
    return std::wstring(path.begin(), path.end());
}

// Ten seconds of 8 kHz mono silence: long enough that no child ends at once.
std::string silentWav()
{
    const uint32_t dataBytes = 10 * 8000 * 2;
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + dataBytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) +
           u16(2) + u16(16) + "data" + u32(dataBytes) + std::string(dataBytes, '\0');
}

} // namespace

TEST(FfmpegProcess, FinishedChildGivesItsExitCodeAndErrorText)
{
    TempFolder folder;
    const std::wstring converter = builtConverter();
    const std::wstring output = folder.file(L"out.tmp");
    const ConverterRun run = runConverter(
        converter, ffmpegCommandLine(converter, folder.file(L"missing.wav"), Format::mp3, output), output + L".log",
        60000);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(contains(run.errorText, L"missing.wav: No such file or directory")) << run.errorText;
    EXPECT_EQ(folder.names(), std::vector<std::wstring>{}); // the error output is gone
}

TEST(FfmpegProcess, ChildIsStoppedAtTheWaitLimit)
{
    TempFolder folder;
    writeFile(folder.file(L"long.wav"), silentWav());
    const std::wstring converter = builtConverter();
    const std::wstring output = folder.file(L"out.tmp");
    // A limit of nothing: the child is certainly still running when the wait ends.
    const ConverterRun run =
        runConverter(converter, ffmpegCommandLine(converter, folder.file(L"long.wav"), Format::flac, output),
                     output + L".log", 0);
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(exists(output + L".log"));
    // The stopped child holds nothing open: its output can go at once.
    if (exists(output)) {
        EXPECT_NE(DeleteFileW(output.c_str()), 0);
    }
}

TEST(FfmpegProcess, StartFailureGivesTheWindowsCode)
{
    TempFolder folder;
    const std::wstring converter = folder.file(L"ffmpeg.exe");
    const std::wstring output = folder.file(L"out.tmp");
    std::wstring message;
    try {
        runConverter(converter, quoted(converter), output + L".log", 60000);
    } catch (const Failure& failure) {
        message = failure.message;
    }
    EXPECT_EQ(message, L"Kestrove couldn't start its audio converter (Windows error 2).");
    EXPECT_EQ(folder.names(), std::vector<std::wstring>{});
}

// A conversion starting on another thread holds an inheritable handle of its own error
// output for a moment; a child started then must not keep that file from being deleted.
TEST(FfmpegProcess, ChildInheritsOnlyItsOwnErrorOutput)
{
    TempFolder folder;
    const std::wstring converter = builtConverter();
    const std::wstring output = folder.file(L"out.tmp");
    const std::wstring otherPath = folder.file(L"other.tmp.log");
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE other = CreateFileW(otherPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                               0, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);

    // The child reads its source from a pipe: it stays alive, deterministically, until the
    // pipe closes, and opening the pipe tells us it runs.
    const std::wstring pipeName = L"\\\\.\\pipe\\kestrove-ffmpeg-test-" + std::to_wstring(GetCurrentProcessId());
    HANDLE pipe = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                   PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(pipe, INVALID_HANDLE_VALUE);
    HANDLE connected = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    OVERLAPPED overlapped{};
    overlapped.hEvent = connected;
    if (ConnectNamedPipe(pipe, &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED) SetEvent(connected);

    ConverterRun run;
    std::thread worker([&] {
        run = runConverter(converter, ffmpegCommandLine(converter, pipeName, Format::wav, output), output + L".log",
                           60000);
        SetEvent(finished);
    });
    const HANDLE events[] = {connected, finished};
    const DWORD first = WaitForMultipleObjects(2, events, FALSE, INFINITE);
    EXPECT_EQ(first, WAIT_OBJECT_0) << "the child ended before it opened its source";
    CloseHandle(other);
    EXPECT_NE(DeleteFileW(otherPath.c_str()), 0) << "error " << GetLastError();
    CloseHandle(pipe); // the child now reads the end of its source and stops
    worker.join();
    CloseHandle(connected);
    CloseHandle(finished);
    EXPECT_FALSE(run.timedOut);
    if (exists(output)) {
        EXPECT_NE(DeleteFileW(output.c_str()), 0);
    }
    EXPECT_EQ(folder.names(), std::vector<std::wstring>{});
}
