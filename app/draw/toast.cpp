// The toast window: one layered card, created on first use and reused for every toast.
#include "app/draw/toast.h"

#include "app/draw/toast_painter.h"
#include "app/draw/ui_kit.h"

namespace kestrove {
namespace {

HWND toastWindow = nullptr;
constexpr UINT_PTR hideTimer = 1;

// Never activated and transparent to the mouse: a toast must not take the focus from
// what the user is doing, nor catch clicks meant for the window below.
constexpr DWORD toastExStyle =
    WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT | WS_EX_TOPMOST;

bool ensureWindow(HINSTANCE instance)
{
    if (toastWindow) return true;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = toastWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"Kestrove.Toast";
    RegisterClassW(&windowClass); // fails harmlessly when the class exists from an earlier window
    toastWindow = CreateWindowExW(toastExStyle, L"Kestrove.Toast", L"Kestrove status", WS_POPUP, 0, 0, 1, 1,
                                  nullptr, nullptr, instance, nullptr);
    return toastWindow != nullptr;
}

} // namespace

void toastShow(HINSTANCE instance, ToastKind kind, const std::wstring& title, const std::wstring& body,
               POINT point, uint32_t durationMs)
{
    if (!ensureWindow(instance)) return; // the next toast tries again

    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor);
    const ScreenRect workArea{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right,
                              monitor.rcWork.bottom};
    const double scale = dpiScaleAt(point);
    const ToastColors colors = toastColors(kind, systemUsesDarkTheme());

    const ToastFonts fonts(scale);
    const ToastLayout layout = toastLayout(workArea, scale, measureToastBody(body, fonts, scale));
    presentLayered(toastWindow, layout.x, layout.y, layout.width, layout.height,
                   [&](Gdiplus::Graphics& g) { paintToast(g, layout, colors, fonts, title, body); });
    SetWindowPos(toastWindow, HWND_TOPMOST, layout.x, layout.y, layout.width, layout.height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // Setting the timer again restarts it: a replaced toast gets its full time.
    SetTimer(toastWindow, hideTimer, toastDuration(kind, durationMs), nullptr);
}

void toastDestroy()
{
    if (toastWindow) DestroyWindow(toastWindow);
    toastWindow = nullptr;
}

LRESULT CALLBACK toastWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER) {
        KillTimer(window, hideTimer);
        ShowWindow(window, SW_HIDE);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace kestrove
