/*
 * Reads the test's settings for the automation server from values under configKey in
 * HKEY_CURRENT_USER into one process-wide Config, and appends call records to the log file that
 * the settings name. loadConfig must run before record can log anything, because record does
 * nothing while the log path is empty; serve calls it first. A missing string leaves its field
 * unchanged, and a missing number takes the fallback given at each read.
 */
#include <string>

#include "standin.h"

namespace standin {
namespace {

// Returns false and leaves value untouched when the value is missing, is not a string, or does not
// fit the 4096-character buffer. size is counted in bytes, as RegGetValueW expects.
bool readString(const wchar_t* name, std::wstring& value)
{
    wchar_t buffer[4096];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, configKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    value = buffer;
    return true;
}

DWORD readNumber(const wchar_t* name, DWORD fallback)
{
    DWORD value = 0, size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, configKey, name, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return fallback;
    return value;
}

} // namespace

Config& config()
{
    static Config current;
    return current;
}

void loadConfig()
{
    Config& c = config();
    readString(L"Log", c.log);
    c.visible = readNumber(L"Visible", 0) != 0;
    c.otherDocuments = static_cast<int32_t>(readNumber(L"OtherDocuments", 0));
    c.automationSecurity = static_cast<int32_t>(readNumber(L"AutomationSecurity", 1));
    c.documentsFail = readNumber(L"DocumentsFail", 0) != 0;
    // The mere presence of the value turns the failure on, even when it is empty. The string read
    // becomes the description.
    c.openFails = readString(L"OpenError", c.openError);
    c.saveFails = readString(L"SaveError", c.saveError);
    c.emptyOutput = readNumber(L"EmptyOutput", 0) != 0;
    readString(L"Converter", c.converter);
    c.openDelayMs = readNumber(L"OpenDelayMs", 0);
}

void record(const std::wstring& text)
{
    // Without a log path, calls go unrecorded.
    if (config().log.empty()) return;
    std::wstring line = std::to_wstring(GetCurrentProcessId()) + L"\t" + text + L"\n";
    // The first conversion only measures the UTF-8 length. The second fills a string of exactly
    // that size.
    int bytes = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), utf8.data(), bytes, nullptr, nullptr);
    // Opened for appending only, so lines of several processes never overwrite each other.
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Each writer shares the file only for reading, so a second process opening it at the same
        // moment fails. The loop retries every 20 ms, up to 50 times, and then drops the line
        // silently.
        HANDLE file = CreateFileW(config().log.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
            CloseHandle(file);
            return;
        }
        Sleep(20);
    }
}

} // namespace standin
