/*
 * String helpers for Windows paths and byte counts; they work on text only and never touch the
 * file system.
 */
#include "core/paths.h"

namespace kestrove {

std::wstring longPath(const std::wstring& path)
{
    if (path.rfind(L"\\\\?\\", 0) == 0) return path;
    if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    // Only "X:\" drive paths get the prefix; relative paths and "C:name" paths are returned as
    // they are.
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\') return L"\\\\?\\" + path;
    return path;
}

std::wstring fileNameOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring folderOf(const std::wstring& path)
{
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring sizeText(uint64_t bytes)
{
    if (bytes < 1024) return std::to_wstring(bytes) + L" B";
    // Example: 1023999 bytes give (1023999 + 512) / 1024 = 1000 KB; 1024000 bytes switch to MB,
    // with tenths (10240000 + 524288) / 1048576 = 10, shown as "1.0 MB".
    if (bytes < 1024000) return std::to_wstring((bytes + 512) / 1024) + L" KB";
    // Tenths of a mebibyte, rounded half up.
    uint64_t tenths = (10 * bytes + 524288) / 1048576;
    return std::to_wstring(tenths / 10) + L"." + std::to_wstring(tenths % 10) + L" MB";
}

} // namespace kestrove
