/*
 * Checks that checkHr lets non-negative HRESULTs through, turns negative ones into a Failure whose
 * message names the step and the code, and writes each failure to kestrove.log. The helpers catch
 * that Failure to compare its message and read the log back to find its last line.
 */
#include "core/wic_check.h"

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"
#include "core/log.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// Gives the message of the Failure that checkHr throws, or "(passed)" when it returns normally.
std::wstring verdict(HRESULT hr, const wchar_t* step)
{
    try {
        checkHr(hr, step);
    } catch (const Failure& f) {
        return f.message;
    }
    return L"(passed)";
}

std::string lastLogLine()
{
    std::vector<uint8_t> log = readFile(logFolder() + L"\\kestrove.log");
    std::string text(log.begin(), log.end());
    if (text.size() < 2) return "";
    // Searching from three characters before the end skips the CR LF that closes the last line, so
    // this finds the break before it; for "a\r\nb\r\n" start becomes 3 and the result is "b\r\n".
    size_t start = text.rfind("\r\n", text.size() - 3);
    start = start == std::string::npos ? 0 : start + 2;
    return text.substr(start);
}

} // namespace

TEST(CheckHr, NegativeCodesBecomeSentencesNamingTheStep)
{
    struct Case { HRESULT hr; const wchar_t* step; std::wstring message; };
    const Case cases[] = {
        {S_OK, L"input stream", L"(passed)"},
        {S_FALSE, L"input stream", L"(passed)"},
        {0x7FFFFFFF, L"input stream", L"(passed)"},
        {E_FAIL, L"input stream", L"The image couldn't be processed (input stream, 0x80004005)."},
        {HRESULT(0x88982F50), L"GIF encoder", L"The image couldn't be processed (GIF encoder, 0x88982F50)."},
        {HRESULT(0x8000000A), L"write pixels", L"The image couldn't be processed (write pixels, 0x8000000A)."},
        {E_OUTOFMEMORY, L"GIF frame", L"Not enough memory for this image."},
    };
    for (const Case& c : cases) EXPECT_EQ(verdict(c.hr, c.step), c.message) << std::hex << c.hr;
}

TEST(CheckHr, EveryFailureIsLoggedOutOfMemoryToo)
{
    initLog();
    ASSERT_NE(logFolder(), L"");
    verdict(E_OUTOFMEMORY, L"GIF frame");
    std::string line = lastLogLine();
    EXPECT_NE(line.find("  convert: GIF frame failed 0x8007000E\r\n"), std::string::npos) << line;
    verdict(HRESULT(0x88982F81), L"pixel format");
    line = lastLogLine();
    EXPECT_NE(line.find("  convert: pixel format failed 0x88982F81\r\n"), std::string::npos) << line;
    // A passing code logs nothing, so the last line stays the pixel format one.
    verdict(S_FALSE, L"frame size");
    EXPECT_EQ(lastLogLine(), line);
}
