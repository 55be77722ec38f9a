#pragma once
// The tray icon's menu.
#include <windows.h>

namespace kestrove {

// The menu for this state, as the tray shows it; the caller destroys it.
HMENU buildTrayMenu(bool paused, bool startWithWindows);
// The logo beside the menu's first line: made on first use, kept for the life of the
// process; null when it couldn't be made.
HBITMAP menuLogoBitmap();
// Shows the menu at the cursor and carries out the chosen command.
void showTrayMenu();

} // namespace kestrove
