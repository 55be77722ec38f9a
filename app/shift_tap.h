#pragma once
// The main window's WM_INPUT branch: the Shift tap that opens the picker, Escape that closes it.
#include <windows.h>

namespace kestrove {

LRESULT onRawInput(HWND window, WPARAM wParam, LPARAM lParam);

} // namespace kestrove
