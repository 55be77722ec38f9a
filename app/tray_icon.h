#pragma once
// The notification-area icon of the main window.
#include <windows.h>
#include <shellapi.h>

namespace kestrove {

// Builds the icon's data afresh (tip from the pause flag) and adds it; false when the
// taskbar refused, for instance because it doesn't exist yet.
bool addTrayIcon();
// Sets the tip for the pause flag on the icon.
void updateTrayTip(bool paused);
void removeTrayIcon();
// What the last add or update gave the shell.
const NOTIFYICONDATAW& trayIconData();

} // namespace kestrove
