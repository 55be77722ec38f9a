#pragma once
// The program's diary: kestrove.log under the local application data, one line per
// event, with one older generation. Writing never fails loudly.
#include <string>

namespace kestrove {

// Finds the folder and rotates a log over 512 KiB. Call once, before other threads start.
void initLog();
// Appends one time-stamped line; printf-style wide formatting (%ls for wide strings).
// Any thread; does nothing while the log is off.
void logLine(const wchar_t* format, ...);
// The log folder, empty while the log is off.
std::wstring logFolder();

} // namespace kestrove
