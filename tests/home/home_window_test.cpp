// The Home window on the desktop: it opens at its size, the top-bar switch pauses the
// shortcut, the Servers page shows what this computer has, the licences button reaches its
// hook, and the window's state outlives it.
#include "home/home.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <cstdlib>

#include "core/settings.h"
#include "core/settings_file.h"
#include "core/status.h"
#include "home/home_frame.h"
#include "home/home_layout.h"
#include "home/home_state.h"
#include "home/servers_page.h"
#include "home_test_support.h"
#include "support/temp_folder.h"

namespace kestrove {
namespace {

// Dispatches messages until done() holds or the time is up. Painting under Wine is slow
// enough that the animations would keep a plain "until the queue is empty" busy for seconds.
template <class Done>
bool pumpUntil(Done done, DWORD ms = 5000)
{
    const ULONGLONG end = GetTickCount64() + ms;
    while (!done()) {
        if (GetTickCount64() >= end)
            return false;
        MSG msg;
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        } else {
            Sleep(5);
        }
    }
    return true;
}

void pump(DWORD ms)
{
    pumpUntil([] { return false; }, ms);
}

bool hasRegion(HitKind kind)
{
    for (const HitRegion& hit : homeState().hits)
        if (hit.kind == kind) return true;
    return false;
}

// A real click at the centre of a region of the last paint.
void click(HitKind kind, int32_t index = 0)
{
    const HomeWindowState& home = homeState();
    const HitRegion* region = nullptr;
    for (const HitRegion& hit : home.hits)
        if (hit.kind == kind && hit.index == index) region = &hit;
    ASSERT_NE(region, nullptr) << "no region of kind " << static_cast<int>(kind);
    POINT point = {static_cast<LONG>(region->rect.X + region->rect.Width / 2),
                   static_cast<LONG>(region->rect.Y + region->rect.Height / 2)};
    ClientToScreen(home.window, &point);
    SetCursorPos(point.x, point.y);
    pump(20);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
    pump(20);
}

// The minimum sizes the window answered to WM_GETMINMAXINFO while a hook was set, also
// those asked while the window was still being made.
std::vector<POINT> minimumSizesAnswered;

LRESULT CALLBACK recordMinimumSize(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_GETMINMAXINFO)
        minimumSizesAnswered.push_back(reinterpret_cast<const MINMAXINFO*>(call->lParam)->ptMinTrackSize);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

template <class Make>
std::vector<POINT> minimumSizesWhile(Make make)
{
    minimumSizesAnswered.clear();
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, recordMinimumSize, nullptr, GetCurrentThreadId());
    EXPECT_NE(hook, nullptr);
    make();
    UnhookWindowsHookEx(hook);
    return minimumSizesAnswered;
}

// Width of an icon's picture; 0 when the handle is no icon (any more).
int iconWidth(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap = {};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

HICON windowIcon(HWND window, WPARAM which)
{
    return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
}

std::string readText(const std::wstring& path)
{
    const std::vector<uint8_t> bytes = testing::readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

class HomeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        testing::resetHomeState(1);
        settingsPath_ = settingsPath();
        hadSettings_ = GetFileAttributesW(settingsPath_.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (hadSettings_) savedSettings_ = readText(settingsPath_);
        hooks_.isStartWithWindows = [] { return false; };
        hooks_.pauseChanged = [this] { ++pauseChanges_; };
        hooks_.openLicences = [this] { ++licences_; };
    }
    void TearDown() override
    {
        if (HWND window = homeWindow()) DestroyWindow(window);
        pump(20);
        testing::resetHomeState(1);
        // Leave the prefix's settings file as it was found.
        if (hadSettings_) {
            testing::writeFile(settingsPath_, savedSettings_);
        } else {
            DeleteFileW(settingsPath_.c_str());
        }
        CoUninitialize();
    }

    testing::GdiplusSession gdiplus_;
    HomeHooks hooks_;
    int pauseChanges_ = 0;
    int licences_ = 0;
    std::wstring settingsPath_;
    bool hadSettings_ = false;
    std::string savedSettings_;
};

TEST_F(HomeWindow, OpensCentredAtItsSizeAndNeverSmallerThanItsMinimum)
{
    showHome(GetModuleHandleW(nullptr), hooks_);
    HWND window = FindWindowW(L"Kestrove.Home", L"Kestrove");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window, homeWindow());
    EXPECT_TRUE(IsWindowVisible(window));
    RECT client = {};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 1040);
    EXPECT_EQ(client.bottom, 720);

    POINT cursor = {};
    GetCursorPos(&cursor);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor);
    RECT outer = {};
    GetWindowRect(window, &outer);
    EXPECT_LE(std::abs((outer.left - monitor.rcWork.left) - (monitor.rcWork.right - outer.right)), 1) << "centred across";
    EXPECT_LE(std::abs((outer.top - monitor.rcWork.top) - (monitor.rcWork.bottom - outer.bottom)), 1) << "centred down";

    MINMAXINFO limits = {};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 1000);
    EXPECT_EQ(limits.ptMinTrackSize.y, 700);

    // A second showHome brings the same window back, also from the taskbar.
    ShowWindow(window, SW_MINIMIZE);
    pumpUntil([window] { return IsIconic(window) != FALSE; }, 1000);
    showHome(GetModuleHandleW(nullptr), hooks_);
    EXPECT_EQ(homeWindow(), window);
    EXPECT_FALSE(IsIconic(window));
}

// Closed on a monitor of one scale and reopened on another: the size Windows asks for while
// the window is still being made is already that of the new monitor.
TEST_F(HomeWindow, AReopenedWindowTakesTheScaleOfItsNewMonitorFromTheStart)
{
    homeState().scale = 1.5f; // the last window was on a 150 % monitor; this one is at 100 %
    const std::vector<POINT> asked = minimumSizesWhile([this] { showHome(GetModuleHandleW(nullptr), hooks_); });
    ASSERT_NE(homeWindow(), nullptr);
    ASSERT_FALSE(asked.empty());
    for (const POINT& size : asked) {
        EXPECT_EQ(size.x, 1000);
        EXPECT_EQ(size.y, 700);
    }
    RECT client = {};
    GetClientRect(homeWindow(), &client);
    EXPECT_EQ(client.right, 1040) << "not widened to the old monitor's minimum";
    EXPECT_EQ(client.bottom, 720);
    DestroyWindow(homeWindow());

    // And the other way round: from 100 % to a monitor at 150 %.
    homeState().scale = 1.0f;
    HWND window = nullptr;
    const HomePlacement placement = {{40, 20, 40 + 1580, 20 + 1120}, 1.5f};
    const std::vector<POINT> asked150 =
        minimumSizesWhile([&window, &placement] { window = createHomeWindow(GetModuleHandleW(nullptr), placement); });
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(asked150.empty());
    for (const POINT& size : asked150) {
        EXPECT_EQ(size.x, 1500);
        EXPECT_EQ(size.y, 1050);
    }
    DestroyWindow(window);
}

// The window's two icons are its own: new ones at a new DPI, none left behind when it goes.
TEST_F(HomeWindow, IconsFollowTheDpiAndGoWithTheWindow)
{
    showHome(GetModuleHandleW(nullptr), hooks_);
    HWND window = homeWindow();
    ASSERT_NE(window, nullptr);
    const HICON big = windowIcon(window, ICON_BIG);
    const HICON small = windowIcon(window, ICON_SMALL);
    EXPECT_EQ(iconWidth(big), GetSystemMetrics(SM_CXICON));
    EXPECT_EQ(iconWidth(small), GetSystemMetrics(SM_CXSMICON));

    RECT outer = {};
    GetWindowRect(window, &outer);
    RECT suggested = {outer.left, outer.top, outer.left + (outer.right - outer.left) * 3 / 2,
                      outer.top + (outer.bottom - outer.top) * 3 / 2};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    const HICON big144 = windowIcon(window, ICON_BIG);
    const HICON small144 = windowIcon(window, ICON_SMALL);
    EXPECT_NE(big144, big);
    EXPECT_NE(small144, small);
    EXPECT_EQ(iconWidth(big), 0) << "the icons of the old DPI are freed";
    EXPECT_EQ(iconWidth(small), 0);
    if (GetSystemMetricsForDpiFn forDpi = homeState().getSystemMetricsForDpi) {
        EXPECT_EQ(iconWidth(big144), forDpi(SM_CXICON, 144));
        EXPECT_EQ(iconWidth(small144), forDpi(SM_CXSMICON, 144));
    }

    DestroyWindow(window);
    EXPECT_EQ(iconWidth(big144), 0) << "freed with the window";
    EXPECT_EQ(iconWidth(small144), 0);
}

TEST_F(HomeWindow, SwitchServersAndLicencesReactToRealClicks)
{
    int checks = 0;
    replaceServerCheck([&checks](bool paused) {
        ++checks;
        return serverStatuses(paused);
    });
    showHome(GetModuleHandleW(nullptr), hooks_);
    ASSERT_NE(homeWindow(), nullptr);
    ASSERT_TRUE(pumpUntil([] { return hasRegion(HitKind::ShortcutSwitch); }));

    click(HitKind::ShortcutSwitch);
    pumpUntil([] { return settings().paused; }, 2000);
    EXPECT_TRUE(settings().paused);
    EXPECT_EQ(pauseChanges_, 1);

    click(HitKind::Tab, static_cast<int32_t>(HomePage::Servers));
    pumpUntil([] { return hasRegion(HitKind::CheckAgain); });
    EXPECT_EQ(homeState().page, HomePage::Servers);
    EXPECT_EQ(checks, 1);
    const std::vector<ServerStatus>& rows = homeState().serverCache;
    ASSERT_EQ(rows.size(), 5u);
    CLSID word;
    const bool wordRegistered = SUCCEEDED(CLSIDFromProgID(L"Word.Application", &word));
    EXPECT_EQ(rows[0].status, L"Active") << "image decoding";
    EXPECT_EQ(rows[1].status, L"Inactive") << "no HEIF decoder";
    EXPECT_EQ(rows[2].status, L"Active") << "ffmpeg.exe lies beside the test";
    EXPECT_EQ(rows[3].ok, wordRegistered);
    EXPECT_EQ(rows[4].name, L"Shift shortcut");
    EXPECT_EQ(rows[4].status, L"Paused");

    click(HitKind::Tab, static_cast<int32_t>(HomePage::Privacy));
    ASSERT_TRUE(pumpUntil([] { return hasRegion(HitKind::OpenLicences); }));
    click(HitKind::OpenLicences);
    pumpUntil([this] { return licences_ == 1; }, 2000);
    EXPECT_EQ(licences_, 1);

    // showHome while open replaces the hooks.
    int newLicences = 0;
    HomeHooks replaced = hooks_;
    replaced.openLicences = [&newLicences] { ++newLicences; };
    showHome(GetModuleHandleW(nullptr), replaced);
    click(HitKind::OpenLicences);
    pumpUntil([&newLicences] { return newLicences == 1; }, 2000);
    EXPECT_EQ(licences_, 1);
    EXPECT_EQ(newLicences, 1);

    // Closing saves the edit; reopening shows the same page and the earlier check.
    SendMessageW(homeWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(homeWindow(), nullptr);
    EXPECT_NE(readText(settingsPath_).find("paused=1"), std::string::npos);
    showHome(GetModuleHandleW(nullptr), hooks_);
    EXPECT_EQ(homeState().page, HomePage::Privacy);
    ASSERT_TRUE(pumpUntil([] { return hasRegion(HitKind::OpenLicences); }));
    EXPECT_EQ(checks, 1) << "the reopened window keeps the earlier check";
    click(HitKind::Tab, static_cast<int32_t>(HomePage::Servers));
    pumpUntil([&checks] { return checks == 2; }, 2000);
    EXPECT_EQ(checks, 2) << "entering the tab checks again";
}

TEST_F(HomeWindow, ARowDragEndsWithTheWindow)
{
    showHome(GetModuleHandleW(nullptr), hooks_);
    ASSERT_NE(homeWindow(), nullptr);
    homeState().draggedRow = 2; // Alt+F4 while a row is held
    DestroyWindow(homeWindow());
    EXPECT_EQ(homeState().draggedRow, -1);
    EXPECT_EQ(homeWindow(), nullptr);
    EXPECT_EQ(homeState().snapshots[0].bitmap, nullptr);
}

} // namespace
} // namespace kestrove
