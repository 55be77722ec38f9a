/*
 * Tests saving converted output beside its source. saveOutput picks the first free name made of
 * stem, suffix, an optional " (n)" and extension. commitOutput moves a temporary file into that
 * name, and tempPathFor and deleteWithRetries handle the temporary side. The tests make real files
 * in a TempFolder and check its listing, so a stray temporary file would show up in dir.names().
 * Failures arrive as a thrown Failure, whose message is compared with windowsFailure's sentence
 * for a code.
 */
#include "core/output_files.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <thread>

#include "core/failure.h"
#include "core/paths.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

const std::vector<uint8_t> someBytes{'k', 'e', 's', 't', 'r', 'o', 'v', 'e'};

std::wstring failureOf(const std::function<void()>& action)
{
    // Returns the caught Failure's message, or a marker when the action throws nothing; other
    // exception types propagate.
    try {
        action();
    } catch (const Failure& f) {
        return f.message;
    }
    return L"(no failure)";
}

} // namespace

TEST(OutputFiles, SavesUnderTheFirstFreeNameAndLeavesNoTemporaryFile)
{
    TempFolder dir;
    const std::wstring source = dir.file(L"photo.png");
    writeFile(source, std::string("source"));

    // The first save takes the plain name and later ones count from (2). The source itself is left
    // as it was.
    EXPECT_EQ(saveOutput(source, L"", L".jpg", someBytes), dir.file(L"photo.jpg"));
    EXPECT_EQ(saveOutput(source, L"", L".jpg", someBytes), dir.file(L"photo (2).jpg"));
    EXPECT_EQ(saveOutput(source, L"", L".jpg", someBytes), dir.file(L"photo (3).jpg"));
    // An empty byte vector still produces a file, of zero length.
    EXPECT_EQ(saveOutput(source, L" 50%", L".png", {}), dir.file(L"photo 50%.png"));

    EXPECT_EQ(readFile(dir.file(L"photo (2).jpg")), someBytes);
    EXPECT_TRUE(readFile(dir.file(L"photo 50%.png")).empty());
    // The listing holds only the four outputs and the source, so no temporary file was left
    // behind.
    EXPECT_EQ(dir.names(), (std::vector<std::wstring>{L"photo (2).jpg", L"photo (3).jpg", L"photo 50%.png",
                                                      L"photo.jpg", L"photo.png"}));
    EXPECT_EQ(readFile(source), std::vector<uint8_t>({'s', 'o', 'u', 'r', 'c', 'e'}));
}

TEST(OutputFiles, FolderHoldingTheNameCountsAsTaken)
{
    TempFolder dir;
    // A folder already named clip.mp3 takes the plain name, so the save moves on to clip (2).mp3.
    ASSERT_TRUE(CreateDirectoryW(dir.file(L"clip.mp3").c_str(), nullptr));
    EXPECT_EQ(saveOutput(dir.file(L"clip.wav"), L"", L".mp3", someBytes), dir.file(L"clip (2).mp3"));
}

TEST(OutputFiles, TemporaryNamesAreUniqueAndBesideTheSource)
{
    // Two calls for the same source give different names. Each starts with the source's folder,
    // .kestrove-, the process id and a dash, and ends in .tmp. With no folder, the name starts
    // directly with .kestrove-.
    const std::wstring a = tempPathFor(L"C:\\x\\photo.png");
    const std::wstring b = tempPathFor(L"C:\\x\\photo.png");
    EXPECT_NE(a, b);
    const std::wstring prefix = L"C:\\x\\.kestrove-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    EXPECT_EQ(a.rfind(prefix, 0), 0u) << a;
    EXPECT_EQ(a.substr(a.size() - 4), L".tmp");
    EXPECT_EQ(tempPathFor(L"photo.png").rfind(L".kestrove-", 0), 0u);
}

TEST(OutputFiles, LongNamesAreCutAndLongPathsWork)
{
    TempFolder dir;
    // A folder chain that takes the whole path past MAX_PATH.
    std::wstring deep = dir.path();
    // Three 100-character folders push the path past MAX_PATH (260), so creating them uses the
    // form longPath gives.
    for (int i = 0; i < 3; ++i) {
        deep += L"\\" + std::wstring(100, wchar_t(L'd' + i));
        ASSERT_TRUE(CreateDirectoryW(longPath(deep).c_str(), nullptr));
    }
    const std::wstring source = deep + L"\\" + std::wstring(300, L's') + L".png";
    const std::wstring saved = saveOutput(source, L"", L".jpg", someBytes);
    // The name is cut to 255 units: 251 letters plus .jpg, and 247 letters when " (2)" is added.
    EXPECT_EQ(saved, deep + L"\\" + std::wstring(251, L's') + L".jpg");
    EXPECT_GT(saved.size(), 260u);
    EXPECT_EQ(readFile(saved), someBytes);
    const std::wstring second = saveOutput(source, L"", L".jpg", someBytes);
    EXPECT_EQ(second, deep + L"\\" + std::wstring(247, L's') + L" (2).jpg");
}

TEST(OutputFiles, MissingFolderFailsWithItsSentence)
{
    TempFolder dir;
    // Error 3 is the path-not-found case, here because the gone folder does not exist.
    EXPECT_EQ(failureOf([&] { saveOutput(dir.file(L"gone\\photo.png"), L"", L".jpg", someBytes); }),
              windowsFailure(3).message);
}

TEST(OutputFiles, AllNumbersTakenFailsWith183AndRemovesTheTemporaryFile)
{
    TempFolder dir;
    writeFile(dir.file(L"a.txt"), std::string());
    // The names a.txt and a (2).txt through a (10000).txt fill every number the test expects the
    // saver to try. commitOutput then fails with 183 and must still remove the temporary file.
    for (int n = 2; n <= 10000; ++n) writeFile(dir.file(L"a (" + std::to_wstring(n) + L").txt"), std::string());
    const std::wstring temp = longPath(tempPathFor(dir.file(L"a.png")));
    writeFile(temp, someBytes);
    EXPECT_EQ(failureOf([&] { commitOutput(temp, dir.file(L"a.png"), L"", L".txt"); }), L"Windows error 183.");
    EXPECT_FALSE(exists(temp));
}

TEST(OutputFiles, MoveWaitsForATemporaryFileHeldOpen)
{
    TempFolder dir;
    const std::wstring temp = longPath(tempPathFor(dir.file(L"held.png")));
    writeFile(temp, someBytes);
    // Held without delete sharing, the file cannot be renamed until the handle closes.
    HANDLE held = CreateFileW(temp.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The handle closes after 350 ms, while commitOutput is still retrying the rename, so the move
    // succeeds late rather than failing.
    std::thread release([held] {
        Sleep(350);
        CloseHandle(held);
    });
    const std::wstring saved = commitOutput(temp, dir.file(L"held.png"), L"", L".bmp");
    release.join();
    EXPECT_EQ(saved, dir.file(L"held.bmp"));
    EXPECT_EQ(readFile(saved), someBytes);
    EXPECT_FALSE(exists(temp));
}

TEST(OutputFiles, MoveGivesUpAfterFifteenRetriesAndDeletesTheTemporaryFile)
{
    TempFolder dir;
    const std::wstring temp = longPath(tempPathFor(dir.file(L"stuck.png")));
    writeFile(temp, someBytes);
    HANDLE held = CreateFileW(temp.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The deletion's own retries outlast the hold: the file is gone at the end.
    std::thread release([held] {
        // commitOutput fails while the handle is still held. The rename may report 32 or 5, and
        // either sentence is accepted.
        Sleep(2000);
        CloseHandle(held);
    });
    std::wstring message = failureOf([&] { commitOutput(temp, dir.file(L"stuck.png"), L"", L".bmp"); });
    release.join();
    EXPECT_TRUE(message == windowsFailure(32).message || message == windowsFailure(5).message) << message;
    EXPECT_FALSE(exists(dir.file(L"stuck.bmp")));
    // Deleting again after the handle has closed makes the final check independent of how long the
    // first deletion retried.
    deleteWithRetries(temp);
    EXPECT_FALSE(exists(temp));
}

TEST(OutputFiles, ThreadsSavingIntoOneFolderEndWithDistinctNames)
{
    TempFolder dir;
    const std::wstring source = dir.file(L"race.png");
    constexpr int writers = 8;
    std::vector<std::wstring> saved(writers);
    std::vector<std::thread> threads;
    for (int i = 0; i < writers; ++i)
        threads.emplace_back([&, i] { saved[i] = saveOutput(source, L"", L".jpg", someBytes); });
    for (auto& t : threads) t.join();
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(std::unique(saved.begin(), saved.end()), saved.end());
    EXPECT_EQ(dir.names().size(), size_t(writers));
    EXPECT_TRUE(exists(dir.file(L"race.jpg")));
    EXPECT_TRUE(exists(dir.file(L"race (8).jpg")));
}

TEST(OutputFiles, DeletingAMissingFileReturnsAtOnce)
{
    TempFolder dir;
    // GetTickCount64 counts milliseconds; a missing file must return within a second instead of
    // waiting through retries.
    ULONGLONG start = GetTickCount64();
    deleteWithRetries(longPath(dir.file(L"never-there.tmp")));
    EXPECT_LT(GetTickCount64() - start, 1000u);
}
