#pragma once
// UTF-8 from and to the program's wide strings (UTF-16 on Windows, UTF-32 natively).
#include <string>
#include <string_view>

namespace kestrove {

// Lone surrogates become U+FFFD.
std::string toUtf8(std::wstring_view text);
// Malformed sequences become U+FFFD.
std::wstring fromUtf8(std::string_view text);

} // namespace kestrove
