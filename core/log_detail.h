#pragma once
// The parts of the log that tests reach without the process-wide state.
#include <windows.h>

#include <cstdarg>
#include <string>

namespace kestrove::detail {

// Moves folder\kestrove.log over folder\kestrove.old.log when it is over 512 KiB.
void rotateLog(const std::wstring& folder);
constexpr size_t logLineBytes = 4800;
// Writes the UTF-8 bytes of one log line (no terminator) into out; returns their
// count, 0 when the conversion failed. Uses no heap.
size_t formatLogLine(const SYSTEMTIME& time, const wchar_t* format, va_list args,
                     char (&out)[logLineBytes]);

} // namespace kestrove::detail
