#pragma once
// Drives the real kestrove.exe of this build from a test: starts and quits it, finds its
// windows, posts to its main window, presses keys, and reads its log and settings file.
#include <windows.h>

#include <string>
#include <vector>

namespace kestrove::testing {

class TrayProgram {
public:
    TrayProgram() = default;
    ~TrayProgram(); // ends a program that is still running
    TrayProgram(const TrayProgram&) = delete;
    TrayProgram& operator=(const TrayProgram&) = delete;

    // Starts it and waits until its main window exists and its message loop waits.
    bool start();
    // Starts it without waiting for anything.
    bool launch();
    // Waits for the process to end; its exit code, or -1 after the time-out.
    int waitForExit(DWORD milliseconds);
    // Asks the main window to close and waits for the exit code.
    int quit();
    bool running() const;
    HWND mainWindow() const;
    DWORD processId() const { return info_.dwProcessId; }
    HANDLE process() const { return info_.hProcess; }

    void post(UINT message, WPARAM wParam, LPARAM lParam) const;
    void postTrayCallback(UINT mouseCode) const;

private:
    PROCESS_INFORMATION info_{};
};

// The program's path as Windows sees it.
std::wstring programPath();
std::wstring logPath();
std::wstring settingsFilePath();
std::string readText(const std::wstring& path);
// Everything the log gained after offset.
std::string logSince(size_t offset);
size_t fileSize(const std::wstring& path);

// A visible top-level window of that class (and of that process when given), waiting up to
// the given time; null when none turns up.
HWND waitForWindow(const wchar_t* className, const wchar_t* title, DWORD processId, DWORD milliseconds);
// The text of the first child window of that class that has one.
std::wstring childText(HWND parent, const wchar_t* className);
// Presses and releases each key in turn, as the keyboard would.
void pressKeys(const std::vector<WORD>& keys);
// Runs until the condition holds or the time is up; the last answer.
template <typename Condition> bool waitUntil(DWORD milliseconds, Condition condition)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= end) return false;
        Sleep(50);
    }
}

} // namespace kestrove::testing
