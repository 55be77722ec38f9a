#include "app/draw/runtime_calls.h"

namespace kestrove {
namespace {

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
using AdjustWindowRectForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// Only System32 is searched: a shcore.dll planted beside the program must never load.
HMODULE shellScalingModule()
{
    static const HMODULE module = LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

} // namespace

HRESULT getDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY)
{
    static const auto function = procAddress<GetDpiForMonitorFunction>(shellScalingModule(), "GetDpiForMonitor");
    return function ? function(monitor, type, dpiX, dpiY) : E_NOTIMPL;
}

BOOL adjustWindowRectForDpi(RECT* rect, DWORD style, BOOL menu, DWORD extendedStyle, UINT dpi)
{
    // user32 is always loaded in a program with windows.
    static const auto function =
        procAddress<AdjustWindowRectForDpiFunction>(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi");
    if (!function) return AdjustWindowRectEx(rect, style, menu, extendedStyle);
    return function(rect, style, menu, extendedStyle, dpi);
}

} // namespace kestrove
