/*
 * Owns the single notification-area icon. One file-level NOTIFYICONDATAW is filled by addTrayIcon
 * and reused by every later modify and delete, so addTrayIcon must run before updateTrayTip or
 * removeTrayIcon.
 */
#include "app/tray_icon.h"

#include <cwchar>

#include "app/app_globals.h"
#include "app/tray_texts.h"
#include "core/settings.h"

namespace kestrove {
namespace {

NOTIFYICONDATAW iconData;

void copyTip(bool paused)
{
    // Copies at most one character fewer than the field holds, then writes the last slot itself,
    // because wcsncpy leaves no terminator when the text is that long.
    wcsncpy(iconData.szTip, trayTipText(paused).c_str(), ARRAYSIZE(iconData.szTip) - 1);
    iconData.szTip[ARRAYSIZE(iconData.szTip) - 1] = L'\0';
}

} // namespace

bool addTrayIcon()
{
    iconData = NOTIFYICONDATAW{};
    iconData.cbSize = sizeof(NOTIFYICONDATAW);
    iconData.hWnd = mainWindow;
    // The window and this ID together name the icon to the shell for NIM_MODIFY and NIM_DELETE.
    iconData.uID = 1;
    iconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    iconData.uCallbackMessage = msgTrayIcon;
    iconData.hIcon = static_cast<HICON>(LoadImageW(appInstance, MAKEINTRESOURCEW(101), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                   LR_SHARED));
    copyTip(settings().paused);
    return Shell_NotifyIconW(NIM_ADD, &iconData) != FALSE;
}

void updateTrayTip(bool paused)
{
    copyTip(paused);
    Shell_NotifyIconW(NIM_MODIFY, &iconData);
}

void removeTrayIcon()
{
    Shell_NotifyIconW(NIM_DELETE, &iconData);
}

const NOTIFYICONDATAW& trayIconData()
{
    return iconData;
}

} // namespace kestrove
