#pragma once
// What the Home window asks of the program that opens it: five callbacks, its only way to
// the tray program. Each may be empty; every homeHooks() call builds a fresh set and the
// Home window keeps a copy.
#include <functional>

namespace kestrove {

struct HomeHooks {
    std::function<bool()> isStartWithWindows;
    std::function<void(bool on)> setStartWithWindows;
    std::function<void()> pauseChanged;
    std::function<void()> openLogFolder;
    std::function<void()> openLicences;
};

} // namespace kestrove
