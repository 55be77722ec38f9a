#include "app/single_instance.h"

#include <windows.h>

#include "app/app_globals.h"

namespace kestrove {

bool anotherInstanceRuns()
{
    HANDLE mutex = CreateMutexW(nullptr, TRUE, L"Local\\Kestrove.SingleInstance");
    // A mutex that could not be made at all proves nothing: go on as the first instance.
    return mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

int handOverToRunningInstance()
{
    // The other instance may still be starting: its main window comes a little after the mutex.
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (HWND window = FindWindowW(L"Kestrove.Main", nullptr)) {
            DWORD processId = 0;
            GetWindowThreadProcessId(window, &processId);
            // Lets it bring its Home window to the front, which a background process may not do.
            AllowSetForegroundWindow(processId);
            PostMessageW(window, msgShowHome, 0, 0);
            return 0;
        }
        Sleep(100);
    }
    MessageBoxW(nullptr, L"Kestrove is already running. Look for its icon in the system tray.", L"Kestrove",
                MB_ICONINFORMATION);
    return 0;
}

} // namespace kestrove
