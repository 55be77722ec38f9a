#pragma once
// The tray program's life after the single-instance test: start-up in a fixed order, the
// message loop, and the orderly shut-down.
#include <windows.h>

#include <optional>

#include "app/draw/gdiplus_session.h"

namespace kestrove {

struct RunningApp {
    std::optional<GdiplusSession> gdiplus;
};

// Brings up everything the UI thread owns; 0 when the program runs, else its exit code.
// A failure leaves what was made before it as it is: the process ends at once.
int startUp(HINSTANCE instance, RunningApp& app);
// Until the main window is destroyed.
void runMessageLoop();
// Waits a bounded time for running conversions, then takes everything down.
void shutDown(RunningApp& app);

} // namespace kestrove
