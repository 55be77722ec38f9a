/*
 * Tests the log in three layers. detail::formatLogLine turns a time, a wide printf format and its
 * arguments into one UTF-8 line in a fixed buffer. detail::rotateLog renames an oversized log in a
 * folder. The process-wide logLine, initLog and logFolder are run once, before and after initLog,
 * with several threads writing at once. That last test uses the real local application data folder
 * and deletes its kestrove.log first.
 */
#include "core/log.h"

#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

#include "core/log_detail.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// The buffer is detail::logLineBytes long, and the returned length marks the end of the line, so
// no terminator is needed. va_end runs before the copy is returned.
std::string formatted(const SYSTEMTIME& time, const wchar_t* format, ...)
{
    char out[detail::logLineBytes];
    va_list args;
    va_start(args, format);
    size_t length = detail::formatLogLine(time, format, args, out);
    va_end(args);
    return std::string(out, length);
}

// SYSTEMTIME fields are year, month, day of week, day, hour, minute, second and millisecond. The
// day-of-week value never shows in the line, and the millisecond prints as three digits.
const SYSTEMTIME sampleTime{2026, 1, 3, 2, 3, 4, 5, 6};

std::wstring realLogFolder()
{
    wchar_t base[MAX_PATH];
    // CSIDL_FLAG_CREATE asks Windows to create the base folder if it is missing.
    SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base);
    return std::wstring(base) + L"\\Kestrove";
}

} // namespace

TEST(LogLine, FormatIsUtf8WithTwoBlanksAndCrLf)
{
    // %ls strings are converted to UTF-8: the u with diaeresis becomes two bytes and the surrogate
    // pair becomes one four-byte character. %lu and %08lX take unsigned long. Two blanks separate
    // the time from the message.
    EXPECT_EQ(formatted(sampleTime, L"saved %ls (%d, %lu, 0x%08lX)", L"M\u00FCsic \U0001F600.mp3", -3, 7ul, 0x80004005ul),
              "2026-01-02 03:04:05.006  saved M\xC3\xBCsic \xF0\x9F\x98\x80.mp3 (-3, 7, 0x80004005)\r\n");
}

TEST(LogLine, LongMessagesAreCutAt1499Units)
{
    // 2,000 units are more than the cut, so only the first 1,499 survive; the time prefix and CRLF
    // are kept whole.
    const std::wstring message(2000, L'x');
    std::string line = formatted(sampleTime, L"%ls", message.c_str());
    EXPECT_EQ(line, "2026-01-02 03:04:05.006  " + std::string(1499, 'x') + "\r\n");

    // Three-byte characters: the cut is in UTF-16 units, the buffer holds them all.
    const std::wstring wide(2000, L'\u20AC');
    // Each euro sign is one UTF-16 unit but three UTF-8 bytes, so 1,499 of them make 4,497 bytes,
    // all expected in the line.
    line = formatted(sampleTime, L"%ls", wide.c_str());
    std::string euros;
    for (int i = 0; i < 1499; ++i) euros += "\xE2\x82\xAC";
    EXPECT_EQ(line, "2026-01-02 03:04:05.006  " + euros + "\r\n");
}

TEST(LogRotation, OnlyALogOver512KiBMoves)
{
    TempFolder dir;
    // Exactly 512 KiB (524,288 bytes) stays put, since only a size strictly over it moves.
    writeFile(dir.file(L"kestrove.log"), std::string(524288, 'a'));
    detail::rotateLog(dir.path());
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"kestrove.log"});

    writeFile(dir.file(L"kestrove.old.log"), std::string("older generation"));
    // At 524,289 bytes the log moves and replaces the existing kestrove.old.log, whose older
    // contents are lost.
    writeFile(dir.file(L"kestrove.log"), std::string(524289, 'b'));
    detail::rotateLog(dir.path());
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"kestrove.old.log"});
    EXPECT_EQ(readFile(dir.file(L"kestrove.old.log")).size(), 524289u);

    detail::rotateLog(dir.path()); // no log at all: nothing happens
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"kestrove.old.log"});
}

// The log is process-wide state, so its life is one test: off, on, then many writers.
TEST(Log, OffUntilInitialisedThenWholeLinesFromEveryThread)
{
    const std::wstring folder = realLogFolder();
    const std::wstring file = folder + L"\\kestrove.log";
    // Deleting first means every line counted belongs to this run; before initLog, logLine writes
    // nothing and logFolder stays empty.
    DeleteFileW(file.c_str());

    logLine(L"before the log is on");
    EXPECT_EQ(logFolder(), L"");
    EXPECT_FALSE(exists(file));

    initLog();
    EXPECT_EQ(logFolder(), folder);

    constexpr int threads = 8, linesEach = 100;
    std::vector<std::thread> writers;
    // 8 threads write 100 lines each, padded with 300 copies of their own letter. A line torn or
    // mixed with another fails the scan, the letter check or the count.
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([t] {
            const std::wstring filler(300, wchar_t(L'a' + t));
            for (int i = 0; i < linesEach; ++i) logLine(L"thread %d line %d %ls", t, i, filler.c_str());
        });
    }
    for (auto& w : writers) w.join();

    std::vector<uint8_t> bytes = readFile(file);
    std::string text(bytes.begin(), bytes.end());
    std::istringstream lines(text);
    std::string line;
    std::set<std::string> seen;
    int count = 0;
    // getline splits on LF, so each line keeps its CR at the end.
    while (std::getline(lines, line)) {
        ++count;
        ASSERT_EQ(line.back(), '\r');
        int t = -1, i = -1;
        char filler[301] = {};
        // The 25 skipped bytes are the 23-character time and the two blanks. %s stops at the CR
        // because the CR is whitespace.
        ASSERT_EQ(std::sscanf(line.c_str() + 25, "thread %d line %d %300s", &t, &i, filler), 3) << line;
        EXPECT_EQ(std::string(filler), std::string(300, char('a' + t))) << line;
        seen.insert(std::to_string(t) + "/" + std::to_string(i));
    }
    // A matching count and set size mean no line was lost or duplicated.
    EXPECT_EQ(count, threads * linesEach);
    EXPECT_EQ(seen.size(), size_t(threads * linesEach));
}
