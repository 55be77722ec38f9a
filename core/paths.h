#pragma once
// Path and size helpers shared by the conversion side and the user interface.
#include <cstdint>
#include <string>

namespace kestrove {

// The form to hand to the Windows file functions so that paths beyond MAX_PATH work:
// "\\?\C:\..." for drive paths, "\\?\UNC\server\..." for UNC paths, others unchanged.
std::wstring longPath(const std::wstring& path);
// Text after the last backslash or slash; the whole path when it has neither.
std::wstring fileNameOf(const std::wstring& path);
// Everything up to and including the last backslash or slash; empty when there is none.
std::wstring folderOf(const std::wstring& path);
// A byte count for people: "1023 B", "1 KB", "1.0 MB".
std::wstring sizeText(uint64_t bytes);

} // namespace kestrove
