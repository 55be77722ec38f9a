#include "app/main_window.h"

#include <shellapi.h>

#include "app/app_globals.h"
#include "app/jobs.h"
#include "app/shift_tap.h"
#include "app/tray_actions.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "core/log.h"
#include "home/home.h"

namespace kestrove {
namespace {

LRESULT onTrayIcon(LPARAM lParam)
{
    switch (LOWORD(lParam)) {
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
        showTrayMenu();
        break;
    case NIN_SELECT:
    case NIN_KEYSELECT:
    case WM_LBUTTONUP:
        openHome();
        break;
    default: // moves, button-downs and double-clicks
        break;
    }
    return 0;
}

LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Explorer restarted and built a new taskbar without our icon.
    if (taskbarCreatedMessage != 0 && message == taskbarCreatedMessage) {
        addTrayIcon();
        return 0;
    }
    switch (message) {
    case WM_DESTROY:
        removeTrayIcon();
        PostQuitMessage(0);
        return 0;
    case WM_CLOSE:
        // Destroyed, not asked to close: closing would save, and quitting saves nothing.
        if (HWND home = homeWindow()) DestroyWindow(home);
        DestroyWindow(window);
        return 0;
    case WM_INPUT:
        return onRawInput(window, wParam, lParam);
    case msgTrayIcon:
        return onTrayIcon(lParam);
    case msgJobFinished:
        return onJobFinished(wParam, lParam);
    case msgShowHome:
        openHome();
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

std::vector<UINT> messagesFromOtherPrograms()
{
    std::vector<UINT> messages;
    if (taskbarCreatedMessage != 0) messages.push_back(taskbarCreatedMessage);
    messages.push_back(msgShowHome);
    return messages;
}

void letMessagesFromOtherProgramsIn(HWND window, MessageFilterCall changeFilter)
{
    // Without this an elevated program never hears of a restarted Explorer (the icon stays
    // gone) or of a second start that isn't elevated. Nothing else gets through.
    for (UINT message : messagesFromOtherPrograms()) {
        if (!changeFilter(window, message, MSGFLT_ALLOW, nullptr))
            logLine(L"warning: other programs can't reach the main window with message 0x%04X (error %lu)", message,
                    GetLastError());
    }
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // An exception must not unwind through the system's dispatch code.
    try {
        return handle(window, message, wParam, lParam);
    } catch (...) {
        return 0;
    }
}

} // namespace kestrove
