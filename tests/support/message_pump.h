#pragma once
// Runs this thread's messages (timers, posted closes, thumbnails) for a while, as the tray
// program's loop would.
#include <windows.h>

namespace kestrove::testing {

inline void pumpFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        Sleep(1);
    }
}

} // namespace kestrove::testing
