#pragma once
// What the tray menu, the main window and the Home window ask the program to do.
#include "home/home_hooks.h"

namespace kestrove {

// A fresh set of the Home window's callbacks.
HomeHooks homeHooks();
// Opens the Home window, or brings the open one forward.
void openHome();
void openLogFolder();
// Opens THIRD-PARTY-NOTICES.txt beside the program.
void openLicences();
// The tray menu's pause command: flips the flag, saves at once, updates the tip and the
// Home window, and says so in a toast.
void togglePause();

} // namespace kestrove
