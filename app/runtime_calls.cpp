/*
 * Resolves GetDpiForMonitor from shcore.dll at run time and forwards calls to it, or returns
 * E_NOTIMPL when it is unavailable. The module handle and the function pointer are each looked up
 * once, in function-local statics, and reused by every later call.
 */
#include "app/runtime_calls.h"

namespace kestrove {
namespace {

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);

// Only System32 is searched: a shcore.dll planted beside the program must never load.
HMODULE shellScalingModule()
{
    static const HMODULE module =
        LoadLibraryExW(L"shcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return module;
}

GetDpiForMonitorFunction getDpiForMonitorFunction()
{
    // A failed lookup is kept as null as well, so a missing export is not searched for again.
    static const auto function = [] {
        HMODULE module = shellScalingModule();
        return module ? reinterpret_cast<GetDpiForMonitorFunction>(
                            reinterpret_cast<void*>(GetProcAddress(module, "GetDpiForMonitor")))
                      : nullptr;
    }();
    return function;
}

} // namespace

HRESULT getDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY)
{
    GetDpiForMonitorFunction function = getDpiForMonitorFunction();
    return function ? function(monitor, type, dpiX, dpiY) : E_NOTIMPL;
}

} // namespace kestrove
