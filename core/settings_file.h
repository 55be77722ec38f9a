#pragma once
// settings.ini in "Kestrove" under the user's roaming application data: loading it into
// the process's settings and saving them back. Nothing here reports a failure: a file
// that can't be read leaves the settings as they are, a save that fails changes nothing
// the next start depends on.
#include <string>

namespace kestrove {

// Whether a settings file was opened or a save began writing one in this process.
bool settingsFileExisted();
// Full path of settings.ini, creating its folder on the way; empty without an
// application-data folder.
std::wstring settingsPath();
// Replaces the process's settings by the file's content when the file opens.
void loadSettings();
// Writes the process's settings through settings.ini.tmp, moved over settings.ini when
// the whole text was written.
void saveSettings();

} // namespace kestrove
