#pragma once
// The hidden main window: owner of the tray icon, target of raw keyboard input, of job
// results and of the second start's request.
#include <windows.h>

#include <vector>

namespace kestrove {

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The messages that other programs of lower integrity must reach the main window with when
// this one runs elevated: Explorer's "TaskbarCreated" (when it was registered) and a second
// start's msgShowHome.
std::vector<UINT> messagesFromOtherPrograms();

// Lets those messages through Windows' message filter for the window. A call that fails
// logs a warning and the others are still made. The filter call is a parameter so that a
// test can watch it: Wine has no integrity levels.
using MessageFilterCall = BOOL(WINAPI*)(HWND, UINT, DWORD, PCHANGEFILTERSTRUCT);
void letMessagesFromOtherProgramsIn(HWND window, MessageFilterCall changeFilter = ChangeWindowMessageFilterEx);

} // namespace kestrove
