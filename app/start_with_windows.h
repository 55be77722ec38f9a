#pragma once
// The "Kestrove" value under the user's Run key, which starts this copy of the program at sign-in.
#include <string>

namespace kestrove {

// The program's full path in double quotes; empty when it isn't known or doesn't fit.
std::wstring quotedExePath();
// True only when the Run value names this very copy (letters compared without regard to
// case): a value left by another copy counts as off.
bool startWithWindowsOn();
// Writes the value with this copy's path, or deletes it, and logs the registry's answer.
void setStartWithWindows(bool on);

} // namespace kestrove
