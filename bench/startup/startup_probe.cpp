// Times one start of a Windows program up to its message loop: from just before
// CreateProcess until WaitForInputIdle says the program waits for input, which it first
// does inside GetMessage. Then asks it to end and prints the milliseconds.
//   startup_probe.exe PROGRAM
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL CALLBACK closeWindowsOf(HWND window, LPARAM processId)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == DWORD(processId)) PostMessageW(window, WM_CLOSE, 0, 0);
    return TRUE;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fwprintf(stderr, L"usage: startup_probe.exe PROGRAM\n");
        return 2;
    }
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    LARGE_INTEGER frequency, begin, ready;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&begin);
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        fwprintf(stderr, L"couldn't start %ls (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    const DWORD idle = WaitForInputIdle(process.hProcess, 60000);
    QueryPerformanceCounter(&ready);
    // Its own threads' windows (hidden ones included) get WM_CLOSE; the idle stand-in
    // has none and ends on WM_QUIT.
    EnumWindows(closeWindowsOf, LPARAM(process.dwProcessId));
    for (HWND window = nullptr; (window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) != nullptr;)
        closeWindowsOf(window, LPARAM(process.dwProcessId));
    if (HWND main = FindWindowW(L"Kestrove.Main", nullptr)) PostMessageW(main, WM_CLOSE, 0, 0);
    PostThreadMessageW(process.dwThreadId, WM_QUIT, 0, 0);
    if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (idle != 0) {
        fwprintf(stderr, L"%ls never waited for input\n", argv[1]);
        return 1;
    }
    printf("%.1f\n", double(ready.QuadPart - begin.QuadPart) * 1000.0 / double(frequency.QuadPart));
    return 0;
}
