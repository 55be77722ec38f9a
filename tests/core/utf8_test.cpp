/*
 * Checks that toUtf8 and fromUtf8 undo each other and that fromUtf8 turns each malformed byte into
 * one U+FFFD.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

using namespace kestrove;

TEST(Utf8, RoundTripAcrossPlanes)
{
    // Mixes ASCII, characters below U+FFFF and one beyond it, so one-, two-, three- and four-byte
    // sequences are all exercised.
    const std::wstring text = L"M\u00FCsic \u2013 \u97F3\u697D \U0001F600.wav";
    const std::string utf8 = toUtf8(text);
    EXPECT_EQ(utf8, "M\xC3\xBCsic \xE2\x80\x93 \xE9\x9F\xB3\xE6\xA5\xBD \xF0\x9F\x98\x80.wav");
    EXPECT_EQ(fromUtf8(utf8), text);
}

TEST(Utf8, MalformedInputBecomesReplacementCharacters)
{
    struct Case { std::string in; std::wstring out; };
    const Case cases[] = {
        {"a\xFF" "b", L"a\uFFFDb"},
        {"\xC3", L"\uFFFD"},            // cut sequence
        {"\xC0\xAF", L"\uFFFD\uFFFD"},  // overlong slash
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"}, // encoded surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(fromUtf8(c.in), c.out) << c.in;
}

#ifdef _WIN32
TEST(Utf8, LoneSurrogateBecomesReplacementCharacter)
{
    // Only on Windows is wchar_t a 16-bit unit that can hold an unpaired surrogate, and toUtf8
    // writes it as the encoding of U+FFFD.
    EXPECT_EQ(toUtf8(std::wstring(L"a") + wchar_t(0xD800) + L"b"), "a\xEF\xBF\xBD" "b");
}
#endif
