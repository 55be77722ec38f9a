/*
 * Keeps a plain-text diary in a Kestrove folder under local application data. initLog sets up the
 * lock, finds and creates the folder, sets the path and rotates an oversized log. After that,
 * logLine formats each line on the stack through detail::formatLogLine and appends it to the file
 * under the lock. The file is opened and closed for every line and shared for reading only, so
 * lines from this process never interleave. A failed folder lookup leaves the path empty, which
 * keeps logLine silent.
 */
#include "core/log.h"

#include <shlobj.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "core/log_detail.h"
#include "core/win_handle.h"

namespace kestrove {
namespace {

// Written by initLog before any other thread exists, only read afterwards.
std::wstring folder;
std::wstring path;
CRITICAL_SECTION lock;

// Size in bytes (512 KiB) that the log must exceed before rotateLog moves it aside; a file of
// exactly this size stays.
constexpr ULONGLONG rotateAbove = 524288;
constexpr size_t messageUnits = 1500; // 1499 written and the terminator
// A full line is 25 units of time stamp and blanks, at most 1499 message units and CR LF: 1526 in
// all, so the message is never cut a second time here.
constexpr size_t lineUnits = 1600;

} // namespace

namespace detail {

void rotateLog(const std::wstring& logFolder)
{
    const std::wstring current = logFolder + L"\\kestrove.log";
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(current.c_str(), GetFileExInfoStandard, &data)) return;
    // The two 32-bit halves joined into one 64-bit size, so logs of 4 GiB or more still compare
    // correctly.
    ULONGLONG size = (ULONGLONG(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    if (size <= rotateAbove) return;
    // A failed move leaves both files as they were; the big log goes on growing.
    MoveFileExW(current.c_str(), (logFolder + L"\\kestrove.old.log").c_str(), MOVEFILE_REPLACE_EXISTING);
}

size_t formatLogLine(const SYSTEMTIME& time, const wchar_t* format, va_list args,
                     char (&out)[logLineBytes])
{
    wchar_t message[messageUnits];
    // When the message is longer, _vsnwprintf fills the count without a terminator, so the last
    // slot is set by hand; the line below is handled the same way.
    _vsnwprintf(message, messageUnits - 1, format, args);
    message[messageUnits - 1] = L'\0';

    wchar_t line[lineUnits];
    _snwprintf(line, lineUnits - 1, L"%04u-%02u-%02u %02u:%02u:%02u.%03u  %ls\r\n",
               unsigned(time.wYear), unsigned(time.wMonth), unsigned(time.wDay), unsigned(time.wHour),
               unsigned(time.wMinute), unsigned(time.wSecond), unsigned(time.wMilliseconds), message);
    line[lineUnits - 1] = L'\0';

    // logLineBytes is 4800, three bytes for each of the 1600 line units, the most UTF-8 needs per
    // UTF-16 unit, so a line that fits also converts.
    int length = WideCharToMultiByte(CP_UTF8, 0, line, -1, out, logLineBytes, nullptr, nullptr);
    // length counts the terminator, so 1 means an empty line and 0 a failure; both return 0, which
    // logLine treats as nothing to write.
    return length < 2 ? 0 : static_cast<size_t>(length - 1);
}

} // namespace detail

void initLog()
{
    InitializeCriticalSection(&lock);
    wchar_t base[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                SHGFP_TYPE_CURRENT, base)))
        return;
    folder = std::wstring(base) + L"\\Kestrove";
    CreateDirectoryW(folder.c_str(), nullptr);
    path = folder + L"\\kestrove.log";
    // Rotation happens only here, once per run; a log that passes the limit while running keeps
    // growing until the next start.
    detail::rotateLog(folder);
}

void logLine(const wchar_t* format, ...)
{
    if (path.empty()) return;
    SYSTEMTIME time;
    GetLocalTime(&time);
    va_list args;
    va_start(args, format);
    char line[detail::logLineBytes];
    size_t length = detail::formatLogLine(time, format, args, line);
    va_end(args);
    if (length == 0) return;

    EnterCriticalSection(&lock);
    // OPEN_ALWAYS creates the file on first use, and FILE_APPEND_DATA sends each write to its end.
    UniqueHandle file(CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file) {
        DWORD written = 0;
        WriteFile(file.get(), line, static_cast<DWORD>(length), &written, nullptr);
    }
    // The handle is closed while the lock is still held, so the next writer opens the file only
    // after this line is in it.
    file.reset();
    LeaveCriticalSection(&lock);
}

std::wstring logFolder()
{
    return folder;
}

} // namespace kestrove
