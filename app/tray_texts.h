#pragma once
// What the tray program says: the start toast, the tray tip, the tray menu and the
// pause toast. Plain choices on the settings, kept apart from the Win32 calls that show
// them so both builds can check every branch (Wine, for one, always reports elevation).
#include <string>
#include <vector>

#include "core/settings.h"

namespace kestrove {

struct StartToast {
    bool elevated = false; // an error toast and the log's warning instead of the greeting
    std::wstring title;
    std::wstring body;
};

StartToast chooseStartToast(bool elevated, const Settings& settings);

// The pause command's toast for the state it has just switched to.
struct PauseToast {
    std::wstring title;
    std::wstring body;
};

PauseToast choosePauseToast(const Settings& settings);

std::wstring trayTipText(bool paused);

// Command ids of the tray menu, as the menu returns them.
enum TrayCommand : unsigned {
    cmdPauseShortcut = 100,
    cmdStartWithWindows = 101,
    cmdOpenLogFolder = 102,
    cmdOpenLicences = 103,
    cmdQuit = 104,
    cmdOpenSettings = 105,
};

// One line of the tray menu, top to bottom; a separator has no text.
struct TrayMenuItem {
    enum class Kind { title, command, separator };
    Kind kind = Kind::command;
    unsigned id = 0;
    std::wstring text;
    bool checked = false;
};

std::vector<TrayMenuItem> trayMenuItems(bool paused, bool startWithWindows);

// The licences file beside the program, from its quoted path; empty when the path is not
// known, for then there is nothing sensible to open.
std::wstring licencesPath(const std::wstring& quotedExePath);

} // namespace kestrove
