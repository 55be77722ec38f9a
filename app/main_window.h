#pragma once
// The hidden main window: owner of the tray icon, target of raw keyboard input, of job
// results and of the second start's request.
#include <windows.h>

namespace kestrove {

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kestrove
