// Drives the desktop for the picker's end-to-end test: a small script of mouse and key
// events sent with SendInput, which needs no window focus, plus the few look-ups a
// script can't do from outside Wine (a window's place, the picker's tile under a tap).
//
//   w TITLE          wait (up to 30 s) for a top-level window with this title; remember its place
//   r DX DY          move to that window's top-left corner plus (DX, DY)
//   m X Y            move to the screen point
//   g X Y            glide there in small steps, as a hand would, so the drag loop sees the way
//   t N PAGE SLOT    glide to the middle of the slot of a picker opened by a tap at the
//                    remembered tap point, with N targets, showing PAGE
//   d / u            primary button down / up
//   o                remember the cursor as the tap point that places the picker
//   k VK SCAN        tap a key; kd / ku press or release it
//   s MS             sleep
//   f PATH           wait (up to 20 s) until the file exists
//   p                print the cursor position, the primary button and the window under the cursor
//   q                close the program's main window (as its Quit does), without waiting
// Exit code 0 when every step worked, 1 with a sentence on stderr otherwise.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

#include "app/draw/picker_layout.h"

namespace {

RECT windowPlace{};
POINT tapPoint{};

void sendMouse(DWORD flags, int x = 0, int y = 0)
{
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int w = GetSystemMetrics(SM_CXSCREEN) - 1, h = GetSystemMetrics(SM_CYSCREEN) - 1;
        in.mi.dx = (x * 65535 + w / 2) / w;
        in.mi.dy = (y * 65535 + h / 2) / h;
    }
    SendInput(1, &in, sizeof in);
}

void moveTo(int x, int y) { sendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y); }

void glideTo(int x, int y)
{
    POINT from;
    GetCursorPos(&from);
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        moveTo(from.x + (x - from.x) * i / steps, from.y + (y - from.y) * i / steps);
        Sleep(25);
    }
}

void sendKey(WORD vk, WORD scan, bool up)
{
    INPUT in{};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = vk;
    in.ki.wScan = scan;
    in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &in, sizeof in);
}

// Where the picker's slot lies on the screen: the window is placed with the middle of
// its header at the tap point, centred across it and kept inside the work area.
POINT slotCentre(int targets, int page, int slot)
{
    HDC screen = GetDC(nullptr);
    const double scale = GetDeviceCaps(screen, LOGPIXELSX) / 96.0;
    ReleaseDC(nullptr, screen);
    const kestrove::MenuLayout layout = kestrove::menuLayoutForScale(scale);

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(tapPoint, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT area = PtInRect(&monitor.rcWork, tapPoint) ? monitor.rcWork : monitor.rcMonitor;
    long top = tapPoint.y - (layout.headerHeight / 2 + layout.margin);
    const bool upward = area.bottom < top + layout.height;
    if (upward) top = tapPoint.y + layout.headerHeight / 2 + layout.margin - layout.height;
    const long left = std::max(area.left, std::min(area.right - layout.width, tapPoint.x - layout.width / 2));
    top = std::max(area.top, std::min(area.bottom - layout.height, top));

    const int32_t slots = kestrove::slotCount(static_cast<size_t>(targets), page);
    const kestrove::TileRect tile = kestrove::slotRect(layout, upward, slots, slot);
    return {left + tile.x + tile.width / 2, top + tile.y + tile.height / 2};
}

bool waitFor(ULONGLONG milliseconds, bool (*done)(const wchar_t*), const wchar_t* what)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done(what)) {
        if (GetTickCount64() > end) return false;
        Sleep(50);
    }
    return true;
}

bool windowFound(const wchar_t* title)
{
    HWND window = FindWindowW(nullptr, title);
    return window && IsWindowVisible(window) && GetWindowRect(window, &windowPlace);
}

bool fileExists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

} // namespace

int wmain(int argc, wchar_t** argv)
{
    auto number = [&](int& i) { return i + 1 < argc ? static_cast<int>(wcstol(argv[++i], nullptr, 0)) : 0; };
    for (int i = 1; i < argc; ++i) {
        const std::wstring c = argv[i];
        if (c == L"w" && i + 1 < argc) {
            if (!waitFor(30000, windowFound, argv[++i])) {
                fwprintf(stderr, L"No window \"%ls\" appeared.\n", argv[i]);
                return 1;
            }
        } else if (c == L"r") {
            const int dx = number(i), dy = number(i);
            moveTo(windowPlace.left + dx, windowPlace.top + dy);
        } else if (c == L"m" || c == L"g") {
            const int x = number(i), y = number(i);
            if (c == L"m") moveTo(x, y); else glideTo(x, y);
        } else if (c == L"t") {
            const int n = number(i), page = number(i), slot = number(i);
            const POINT p = slotCentre(n, page, slot);
            glideTo(p.x, p.y);
        } else if (c == L"d" || c == L"u") {
            sendMouse(c == L"d" ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        } else if (c == L"k" || c == L"kd" || c == L"ku") {
            const auto vk = static_cast<WORD>(number(i)), scan = static_cast<WORD>(number(i));
            if (c != L"ku") sendKey(vk, scan, false);
            if (c == L"k") Sleep(40);
            if (c != L"kd") sendKey(vk, scan, true);
        } else if (c == L"o") {
            GetCursorPos(&tapPoint);
        } else if (c == L"s") {
            Sleep(static_cast<DWORD>(number(i)));
        } else if (c == L"f" && i + 1 < argc) {
            if (!waitFor(20000, fileExists, argv[++i])) {
                fwprintf(stderr, L"The file %ls never appeared.\n", argv[i]);
                return 1;
            }
        } else if (c == L"p") {
            POINT at;
            GetCursorPos(&at);
            wchar_t title[128] = {};
            GetWindowTextW(GetAncestor(WindowFromPoint(at), GA_ROOT), title, 128);
            wprintf(L"cursor %ld,%ld button %d over \"%ls\" window at %ld,%ld\n", at.x, at.y,
                    GetAsyncKeyState(VK_LBUTTON) < 0, title, windowPlace.left, windowPlace.top);
            fflush(stdout);
        } else if (c == L"q") {
            HWND main = FindWindowW(L"Kestrove.Main", nullptr);
            if (!main || !PostMessageW(main, WM_CLOSE, 0, 0)) {
                fwprintf(stderr, L"Kestrove's main window wasn't there to close.\n");
                return 1;
            }
        } else {
            fwprintf(stderr, L"Unknown step \"%ls\".\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
