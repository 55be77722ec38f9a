/*
 * Chooses the texts the tray shows from the elevation flag and the settings, as plain functions
 * with no Win32 calls. The menu comes back as an ordered list of items, each carrying the command
 * id the real menu will later report. licencesPath drops the quotes around the program path and
 * names a file in its folder.
 */
#include "app/tray_texts.h"

#include "core/paths.h"

namespace kestrove {

StartToast chooseStartToast(bool elevated, const Settings& settings)
{
    if (elevated)
        return {true, L"Running as administrator",
                L"Windows may block drops from Explorer. Exit, then start Kestrove normally."};
    // Outside elevation the title follows the pause setting, and the body is the settings' welcome
    // text as stored.
    return {false, settings.paused ? L"Kestrove is paused" : L"Kestrove is ready", settings.welcomeText};
}

PauseToast choosePauseToast(const Settings& settings)
{
    if (settings.paused) return {L"Shift shortcut paused", L"Drags work as usual. Resume from the tray icon."};
    return {L"Shift shortcut on", settings.welcomeText};
}

std::wstring trayTipText(bool paused)
{
    return paused ? L"Kestrove (Shift shortcut paused)" : L"Kestrove";
}

std::vector<TrayMenuItem> trayMenuItems(bool paused, bool startWithWindows)
{
    using Kind = TrayMenuItem::Kind;
    return {
        {Kind::title, 0, L"Kestrove  1.0.2", false},
        {Kind::separator, 0, L"", false},
        {Kind::command, cmdOpenSettings, L"Open Kestrove settings", false},
        {Kind::command, cmdPauseShortcut, paused ? L"Resume Shift shortcut" : L"Pause Shift shortcut", false},
        {Kind::command, cmdStartWithWindows, L"Start with Windows", startWithWindows},
        {Kind::separator, 0, L"", false},
        {Kind::command, cmdOpenLogFolder, L"Open log folder", false},
        {Kind::command, cmdOpenLicences, L"Open-source licences", false},
        {Kind::separator, 0, L"", false},
        {Kind::command, cmdQuit, L"Quit Kestrove", false},
    };
}

std::wstring licencesPath(const std::wstring& quotedExePath)
{
    // Fewer than three characters leaves nothing between the first and last characters, which are
    // dropped as the quotes.
    if (quotedExePath.size() < 3) return {};
    return folderOf(quotedExePath.substr(1, quotedExePath.size() - 2)) + L"THIRD-PARTY-NOTICES.txt";
}

} // namespace kestrove
