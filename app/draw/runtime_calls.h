#pragma once
// Platform functions that not every supported Windows has, looked up at run time on first
// use. Each returns a failure, or falls back to the older call, when the system lacks the
// function, so callers need no version checks of their own.
#include <windows.h>
#include <shellscalingapi.h>

namespace kestrove {

// A function found at run time; the detour through void (*)() is the cast the compiler
// accepts between unrelated function types. Null when the module or the export is missing.
template <class Function>
Function procAddress(HMODULE module, const char* name)
{
    if (!module) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// GetDpiForMonitor of shcore.dll; E_NOTIMPL when the module or the export is missing.
HRESULT getDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY);

// AdjustWindowRectExForDpi of user32.dll: the frame as it is on a monitor of that DPI.
// Where it is missing, AdjustWindowRectEx, which measures at the system's DPI.
BOOL adjustWindowRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi);

} // namespace kestrove
