#pragma once
// The toast: one small card in the lower right corner of a monitor's work area.
#include <windows.h>
#include <cstdint>
#include <string>

#include "app/draw/toast_kind.h"

namespace kestrove {

// Shows or replaces the toast on the monitor nearest to point; durationMs 0 means the
// kind's default.
void toastShow(HINSTANCE instance, ToastKind kind, const std::wstring& title,
               const std::wstring& body, POINT point, uint32_t durationMs);
// Destroys the toast window at shut-down.
void toastDestroy();
// The toast window's procedure: its timer hides it.
LRESULT CALLBACK toastWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace kestrove
