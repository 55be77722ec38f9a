#include "app/tray_menu.h"

#include <mutex>

#include "app/app_globals.h"
#include "app/draw/gdiplus.h"
#include "app/draw/top_down_section.h"
#include "app/draw/ui_kit.h"
#include "app/start_with_windows.h"
#include "app/tray_actions.h"
#include "app/tray_texts.h"
#include "core/settings.h"
#include "home/home.h"

namespace kestrove {
namespace {

HBITMAP makeLogoBitmap()
{
    const int n = GetSystemMetrics(SM_CYMENUCHECK) + 4;
    void* bits = nullptr;
    HBITMAP bitmap = createTopDownSection(n, n, &bits);
    if (!bitmap) return nullptr;
    {
        // Menus blend a 32-bit item bitmap by its premultiplied alpha.
        Gdiplus::Bitmap surface(n, n, 4 * n, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics graphics(&surface);
        graphics.Clear(Gdiplus::Color(0, 0, 0, 0));
        drawLogo(graphics, 0, 0, float(n), 1.0f);
    }
    return bitmap;
}

} // namespace

HBITMAP menuLogoBitmap()
{
    static std::once_flag once;
    static HBITMAP bitmap = nullptr;
    std::call_once(once, [] { bitmap = makeLogoBitmap(); });
    return bitmap;
}

HMENU buildTrayMenu(bool paused, bool startWithWindows)
{
    HMENU menu = CreatePopupMenu();
    if (!menu) return nullptr;
    for (const TrayMenuItem& item : trayMenuItems(paused, startWithWindows)) {
        switch (item.kind) {
        case TrayMenuItem::Kind::title:
            // Disabled but not greyed: it reads like the other lines and can't be chosen.
            AppendMenuW(menu, MF_STRING | MF_DISABLED, item.id, item.text.c_str());
            break;
        case TrayMenuItem::Kind::separator:
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            break;
        case TrayMenuItem::Kind::command:
            AppendMenuW(menu, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.id, item.text.c_str());
            break;
        }
    }
    MENUITEMINFOW logo{};
    logo.cbSize = sizeof(logo);
    logo.fMask = MIIM_BITMAP;
    logo.hbmpItem = menuLogoBitmap();
    SetMenuItemInfoW(menu, 0, TRUE, &logo);
    SetMenuDefaultItem(menu, cmdOpenSettings, FALSE);
    return menu;
}

void showTrayMenu()
{
    // Read once: the check mark and what the command does must agree.
    const bool startOn = startWithWindowsOn();
    HMENU menu = buildTrayMenu(settings().paused, startOn);
    if (!menu) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // Without the foreground the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(mainWindow);
    const UINT command = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x,
                                             cursor.y, 0, mainWindow, nullptr));
    // Lets the menu close properly when it is opened again at once.
    PostMessageW(mainWindow, WM_NULL, 0, 0);
    DestroyMenu(menu);

    switch (command) {
    case cmdPauseShortcut:
        togglePause();
        break;
    case cmdStartWithWindows:
        setStartWithWindows(!startOn);
        refreshHome();
        break;
    case cmdOpenLogFolder:
        openLogFolder();
        break;
    case cmdOpenLicences:
        openLicences();
        break;
    case cmdQuit:
        DestroyWindow(mainWindow);
        break;
    case cmdOpenSettings:
        openHome();
        break;
    default: // dismissed
        break;
    }
}

} // namespace kestrove
