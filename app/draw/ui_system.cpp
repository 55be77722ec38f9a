// What the painters ask of the system: the scale of a monitor and the user's app theme.
#include "app/draw/runtime_calls.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

double dpiScaleAt(POINT screenPoint)
{
    HMONITOR monitor = MonitorFromPoint(screenPoint, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 96, dpiY = 96;
    // Without per-monitor DPI (or when the call fails) everything is drawn at 100 %.
    if (SUCCEEDED(getDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) return dpiX / 96.0;
    return 1.0;
}

bool systemUsesDarkTheme()
{
    // Read at every call so that a toast follows a theme switch at once; a missing value
    // means the user never chose dark apps.
    DWORD value = 1;
    DWORD size = sizeof(value);
    RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                 L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    return value == 0;
}

} // namespace kestrove
