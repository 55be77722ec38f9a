#pragma once
// Process-wide state of the tray program, set during start-up on the UI thread.
// Worker threads read only mainWindow (to post their finished jobs).
#include <windows.h>

namespace kestrove {

class Overlay;

extern HINSTANCE appInstance;
extern HWND mainWindow;
extern UINT taskbarCreatedMessage; // 0 when registration failed: then it never matches
extern Overlay overlay;

// Private messages of the main window.
constexpr UINT msgTrayIcon = WM_APP + 10;    // tray callback; LOWORD(lParam) is the mouse code
constexpr UINT msgJobFinished = WM_APP + 11; // lParam: the finished Job, handed over
constexpr UINT msgShowHome = WM_APP + 12;    // also posted by a second start

} // namespace kestrove
