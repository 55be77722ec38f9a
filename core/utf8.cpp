/*
 * Converts text between UTF-8 and the program's wide strings, one code point at a time. toUtf8
 * joins UTF-16 surrogate pairs before encoding, and fromUtf8 checks each UTF-8 sequence before
 * decoding it. Both write through the two append helpers. wideIsUtf16 decides at compile time
 * whether surrogate pairs are built or read. Any unit that can't be converted becomes U+FFFD.
 */
#include "core/utf8.h"

#include <cstdint>

namespace kestrove {
namespace {

constexpr char32_t replacement = 0xFFFD;
// True where wchar_t is 16 bits; otherwise each wchar_t holds a whole code point and no pairing
// happens.
constexpr bool wideIsUtf16 = sizeof(wchar_t) == 2;

// Callers pass only scalar values up to U+10FFFF; U+00E9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendWide(std::wstring& out, char32_t c)
{
    // U+1F600 becomes 0xF600 after the subtraction, then 0xD83D and 0xDE00.
    if (wideIsUtf16 && c >= 0x10000) {
        c -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (c >> 10));
        out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        out += static_cast<wchar_t>(c);
    }
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

} // namespace

std::string toUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        // A high surrogate is joined only when a low one follows; otherwise it stays lone and
        // becomes U+FFFD below.
        if (wideIsUtf16 && c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size()) {
            char32_t low = static_cast<char32_t>(text[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // The value check can only trip with 32-bit wchar_t.
        if (isSurrogate(c) || c > 0x10FFFF) c = replacement;
        appendUtf8(out, c);
    }
    return out;
}

std::wstring fromUtf8(std::string_view text)
{
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t lead = static_cast<uint8_t>(text[i]);
        // The lead byte's top bits give the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx
        // 4; continuation bytes and 0xF8 and above give 0.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = length != 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            uint8_t next = static_cast<uint8_t>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        static const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        // For example C0 80 decodes to 0, below the two-byte minimum of 0x80, so it is rejected as
        // overlong.
        if (valid && (c < minimum[length] || isSurrogate(c) || c > 0x10FFFF)) valid = false;
        // Only one byte is skipped, so E2 82 followed by 'A' gives two U+FFFD and then 'A'.
        if (!valid) {
            appendWide(out, replacement);
            ++i;
            continue;
        }
        appendWide(out, c);
        i += length;
    }
    return out;
}

} // namespace kestrove
