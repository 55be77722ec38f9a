/*
 * Carries out the commands of the tray menu and the Home window. It opens the Home window with a
 * fresh HomeHooks set, opens the log folder or the licences file through the shell, and flips
 * pause. togglePause updates the settings file, the tray tip and the Home window in turn. It then
 * shows a toast at the cursor for 3000 ms.
 */
#include "app/tray_actions.h"

#include <windows.h>
#include <shellapi.h>

#include "app/app_globals.h"
#include "app/draw/toast.h"
#include "app/start_with_windows.h"
#include "app/tray_icon.h"
#include "app/tray_texts.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "home/home.h"

namespace kestrove {

HomeHooks homeHooks()
{
    HomeHooks hooks;
    hooks.isStartWithWindows = [] { return startWithWindowsOn(); };
    hooks.setStartWithWindows = [](bool on) { setStartWithWindows(on); };
    // The Home window has flipped the flag and saves it itself a moment later.
    hooks.pauseChanged = [] {
        updateTrayTip(settings().paused);
        logLine(L"Shift shortcut %ls", settings().paused ? L"paused" : L"resumed");
    };
    hooks.openLogFolder = [] { openLogFolder(); };
    hooks.openLicences = [] { openLicences(); };
    return hooks;
}

void openHome()
{
    showHome(appInstance, homeHooks());
}

void openLogFolder()
{
    const std::wstring folder = logFolder();
    // Without a log there is no folder; the shell would open whatever folder is current.
    if (folder.empty()) return;
    ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void openLicences()
{
    // The licences path is derived from the quoted program path. An empty result is logged, and
    // nothing opens.
    const std::wstring path = licencesPath(quotedExePath());
    if (path.empty()) {
        logLine(L"warning: the licences file can't be found: the program's own path is unknown");
        return;
    }
    ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void togglePause()
{
    settings().paused = !settings().paused;
    // Saved at once, unlike the Home window's toggle, which saves on its own after pauseChanged.
    saveSettings();
    updateTrayTip(settings().paused);
    refreshHome();
    POINT cursor{};
    GetCursorPos(&cursor);
    const PauseToast toast = choosePauseToast(settings());
    toastShow(appInstance, ToastKind::neutral, toast.title, toast.body, cursor, 3000);
}

} // namespace kestrove
