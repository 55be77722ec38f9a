// Developer tool, not shipped: opens the Home window on one page, so that it can be looked
// at and photographed without driving the whole program.
//   kestrove-home-preview home|about|privacy|servers [short] [SECONDS]
// "short" drags the window to the smallest size it allows. Prints "home X Y WIDTH HEIGHT"
// (the client area on the screen) once the page has been painted, and ends after SECONDS
// (default 30).
#include <windows.h>
#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>

#include "app/draw/gdiplus.h"
#include "app/draw/gdiplus_session.h"
#include "home/home.h"
#include "home/home_state.h"

namespace {

bool pageFromName(const wchar_t* name, kestrove::HomePage& page)
{
    static const wchar_t* const names[] = {L"home", L"about", L"privacy", L"servers"};
    for (int i = 0; i < 4; ++i) {
        if (!wcscmp(name, names[i])) {
            page = static_cast<kestrove::HomePage>(i);
            return true;
        }
    }
    return false;
}

int usage()
{
    std::fputs("usage: kestrove-home-preview home|about|privacy|servers [short] [SECONDS]\n", stderr);
    return 2;
}

void pumpFor(DWORD ms)
{
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// Shows the page, reports where it is and keeps it up for the given time.
int showPage(kestrove::HomePage page, bool shortWindow, DWORD seconds)
{
    kestrove::GdiplusSession gdiplus;

    // The state outlives the window: a window opened after this shows the page as a reopened
    // one would.
    kestrove::homeState().page = page;
    if (page == kestrove::HomePage::Servers)
        kestrove::runServerCheck(); // as a press on the tab does before the page shows
    kestrove::HomeHooks hooks;
    hooks.isStartWithWindows = [] { return false; };
    kestrove::showHome(GetModuleHandleW(nullptr), hooks);
    HWND window = kestrove::homeWindow();
    if (!window) {
        std::fputs("kestrove-home-preview: the Home window could not be created\n", stderr);
        return 1;
    }
    if (shortWindow) {
        MINMAXINFO limits = {};
        SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        SetWindowPos(window, nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Away from the window, so that no control shows its hovered look.
    SetCursorPos(0, 0);
    pumpFor(1500);

    RECT client;
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    std::printf("home %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::fflush(stdout);
    pumpFor(seconds * 1000);

    DestroyWindow(window);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    kestrove::HomePage page;
    if (argc < 2 || !pageFromName(argv[1], page)) return usage();
    int next = 2;
    const bool shortWindow = argc > next && !wcscmp(argv[next], L"short");
    if (shortWindow) ++next;
    const DWORD seconds = argc > next ? static_cast<DWORD>(std::wcstoul(argv[next], nullptr, 10)) : 30;

    if (FAILED(OleInitialize(nullptr))) return 1;
    const int code = showPage(page, shortWindow, seconds);
    OleUninitialize();
    return code;
}
