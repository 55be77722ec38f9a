#pragma once
// The Home window: settings and information pages.
#include <windows.h>
#include "home/home_hooks.h"

namespace kestrove {

// Opens the window, or brings the open one forward.
void showHome(HINSTANCE instance, const HomeHooks& hooks);
// Repaints the open window after the tray changed a setting.
void refreshHome();
HWND homeWindow(); // null while closed

} // namespace kestrove
