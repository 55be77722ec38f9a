// The toast window on the desktop: one window, placed in the work area, hidden by its timer.
#include "app/draw/toast.h"

#include <gtest/gtest.h>

#include "app/draw/toast_layout.h"
#include "app/draw/toast_painter.h"
#include "app/draw/ui_kit.h"
#include "gdiplus_canvas.h"
#include "support/message_pump.h"

using namespace kestrove;
using kestrove::testing::pumpFor;

namespace {

// Looks the toast up by its window class and caption, so a null result means no toast window
// exists.
HWND findToast() { return FindWindowW(L"Kestrove.Toast", L"Kestrove status"); }

int countToastWindows()
{
    int count = 0;
    // The lambda captures nothing, so it converts to the callback EnumWindows expects. The counter
    // travels through LPARAM, and returning TRUE keeps the enumeration going over every top-level
    // window.
    EnumWindows(
        [](HWND window, LPARAM counter) {
            wchar_t name[64];
            if (GetClassNameW(window, name, 64) && std::wstring(name) == L"Kestrove.Toast")
                ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Recomputes the expected toast from the primary work area and the DPI scale at (100, 100), the
// same point every test passes to toastShow, so the window's rectangle can be compared exactly.
ToastLayout expectedLayout(const std::wstring& body)
{
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const double scale = dpiScaleAt(POINT{100, 100});
    ToastFonts fonts(scale);
    return toastLayout({work.left, work.top, work.right, work.bottom}, scale, measureToastBody(body, fonts, scale));
}

class ToastWindow : public ::testing::Test {
protected:
    // Destroys the toast after each test so the next test starts with no window.
    void TearDown() override { toastDestroy(); }
    HINSTANCE instance = GetModuleHandleW(nullptr);
};

TEST_F(ToastWindow, OneWindowReplacedInPlaceInTheWorkAreasCorner)
{
    toastShow(instance, ToastKind::success, L"Kestrove is ready", L"", POINT{100, 100}, 0);
    HWND toast = findToast();
    ASSERT_TRUE(toast);
    EXPECT_TRUE(IsWindowVisible(toast));
    EXPECT_EQ(GetWindowLongPtrW(toast, GWL_EXSTYLE) & 0x080800A8, 0x080800A8);
    EXPECT_EQ(GetWindowLongPtrW(toast, GWL_STYLE) & WS_POPUP, WS_POPUP);

    const ToastLayout first = expectedLayout(L"");
    RECT placed;
    GetWindowRect(toast, &placed);
    EXPECT_EQ(placed.left, first.x);
    EXPECT_EQ(placed.top, first.y);
    EXPECT_EQ(placed.right - placed.left, first.width);
    EXPECT_EQ(placed.bottom - placed.top, first.height);

    const std::wstring body = L"The file could not be written because the folder is read-only. Choose another folder.";
    toastShow(instance, ToastKind::error, L"Couldn't convert report.docx", body, POINT{100, 100}, 0);
    // A second show reuses the same window and moves it up as the taller body grows it, rather
    // than opening another window.
    EXPECT_EQ(findToast(), toast);
    EXPECT_EQ(countToastWindows(), 1);
    const ToastLayout second = expectedLayout(body);
    EXPECT_GT(second.height, first.height);
    GetWindowRect(toast, &placed);
    EXPECT_EQ(placed.top, second.y);
    EXPECT_EQ(placed.bottom - placed.top, second.height);
}

TEST_F(ToastWindow, TimerHidesAndEveryToastGetsItsFullTime)
{
    // Times long enough that a loaded test machine keeps their order.
    toastShow(instance, ToastKind::neutral, L"Converting photo.heic", L"", POINT{100, 100}, 1500);
    HWND toast = findToast();
    ASSERT_TRUE(toast);
    pumpFor(1000);
    // Replaced before its time ran out: the new toast's 1500 ms count from now.
    toastShow(instance, ToastKind::success, L"Saved as PNG", L"photo.png", POINT{100, 100}, 1500);
    // After 2000 ms in all, the first toast's 1500 ms have passed, yet the window stays visible;
    // 2500 ms after the replacement it is hidden.
    pumpFor(1000);
    EXPECT_TRUE(IsWindowVisible(toast));
    pumpFor(1500);
    EXPECT_FALSE(IsWindowVisible(toast));

    // Shown again after hiding, with the default time of several seconds.
    toastShow(instance, ToastKind::error, L"Couldn't convert", L"", POINT{100, 100}, 0);
    pumpFor(300);
    EXPECT_TRUE(IsWindowVisible(toast));
    // Sending timer 1 straight to the window procedure hides the toast at once and returns 0,
    // without waiting out the error kind's default time.
    EXPECT_EQ(toastWindowProc(toast, WM_TIMER, 1, 0), 0);
    EXPECT_FALSE(IsWindowVisible(toast));
}

TEST_F(ToastWindow, DestroyedAtShutDownAndMadeAnewByTheNextToast)
{
    toastShow(instance, ToastKind::neutral, L"Kestrove is paused", L"", POINT{100, 100}, 0);
    HWND toast = findToast();
    ASSERT_TRUE(toast);
    toastDestroy();
    EXPECT_FALSE(IsWindow(toast));
    EXPECT_EQ(findToast(), nullptr);
    toastDestroy(); // nothing left to destroy
    // A toast shown after toastDestroy creates a fresh window and shows it.
    toastShow(instance, ToastKind::neutral, L"Kestrove is ready", L"", POINT{100, 100}, 0);
    EXPECT_TRUE(findToast());
    EXPECT_TRUE(IsWindowVisible(findToast()));
}

} // namespace
