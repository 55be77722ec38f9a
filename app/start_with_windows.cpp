/*
 * Reads, writes and deletes the per-user Run registry value that starts the program at sign-in,
 * and compares it with this executable's quoted path. setStartWithWindows logs the registry status
 * of every write or delete.
 */
#include "app/start_with_windows.h"

#include <windows.h>

#include <cwchar>

#include "core/log.h"

namespace kestrove {
namespace {

constexpr const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* valueName = L"Kestrove";

} // namespace

std::wstring quotedExePath()
{
    wchar_t path[1024];
    // A null module asks for the running executable's own path.
    DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    // 1024 means the path was cut: a shortened path would start some other file.
    if (length == 0 || length >= 1024) return {};
    return L"\"" + std::wstring(path, length) + L"\"";
}

bool startWithWindowsOn()
{
    wchar_t data[1100] = {}; // 2200 bytes: room for the longest quoted path and more
    DWORD size = sizeof(data);
    // RRF_RT_REG_SZ limits the read to string values. A value of another type, or one too large
    // for the buffer, reads as off.
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, valueName, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return false;
    return _wcsicmp(data, quotedExePath().c_str()) == 0;
}

void setStartWithWindows(bool on)
{
    LONG status;
    if (on) {
        const std::wstring value = quotedExePath();
        // The byte count includes the terminating null, as REG_SZ data expects.
        status = RegSetKeyValueW(HKEY_CURRENT_USER, runKey, valueName, REG_SZ, value.c_str(),
                                 DWORD((value.size() + 1) * sizeof(wchar_t)));
    } else {
        status = RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, valueName);
    }
    logLine(L"start with Windows %ls: status %ld", on ? L"on" : L"off", status);
}

} // namespace kestrove
