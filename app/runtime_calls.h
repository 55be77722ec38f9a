#pragma once
// Platform functions that not every supported Windows has, looked up at run time on first
// use. Each returns a failure when the system lacks the function, so callers need no
// version checks of their own.
#include <windows.h>
#include <shellscalingapi.h>

namespace kestrove {

// GetDpiForMonitor of shcore.dll; E_NOTIMPL when the module or the export is missing.
HRESULT getDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE type, UINT* dpiX, UINT* dpiY);

} // namespace kestrove
