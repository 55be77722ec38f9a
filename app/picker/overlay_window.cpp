// The overlay window: its procedure, and the desk through which the picker moves it.
#include "app/draw/picker_cache.h"
#include "app/picker/overlay_impl.h"

#include "app/draw/picker_painter.h"
#include "app/draw/ui_kit.h"
#include "core/log.h"

namespace kestrove {

namespace {

// Reads the Impl pointer that WM_NCCREATE stored in the window's user data. It is null before that
// message and after WM_NCDESTROY clears it, which is why handle checks it before each use.
Overlay::Impl* implOf(HWND window)
{
    return reinterpret_cast<Overlay::Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The creation parameter is taken as the Impl. Storing it at WM_NCCREATE makes it reachable
    // for every later message, including those sent while the window is still being created.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        return DefWindowProcW(window, message, wParam, lParam);
    }
    Overlay::Impl* impl = implOf(window);
    switch (message) {
    case WM_NCDESTROY:
        // Any message the procedure still sees after this finds no Impl and only gets default
        // handling.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        break;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE; // clicks never take the focus from the drag source
    case WM_TIMER:
        // Only the overlay's own timer drives the machine. It ticks every
        // pickerTiming::timerPeriod (15 ms) from startTimer until stopTimerAndHide.
        if (wParam == overlayTimerId && impl) impl->machine.timerTick();
        return 0;
    case msgOverlayCloseIfIdle:
        // The close is posted, and the state is checked again when the message arrives. A drag
        // that re-entered in between keeps the menu shown.
        if (impl) impl->machine.closeIfIdle();
        return 0;
    case msgOverlayLoadThumbnail:
        // The fetch runs from a posted message rather than inside the drop-target call that showed
        // the menu. loadThumbnail checks again that a menu is still shown.
        if (impl) impl->loadThumbnail();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK Overlay::Impl::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    try {
        // No exception crosses the window procedure into the system's message dispatch.
        return handle(window, message, wParam, lParam);
    } catch (...) {
        // Out of memory in a repaint or a log line: the picker misses a frame, the program goes on.
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void Overlay::Impl::paintMenu()
{
    // The view borrows the thumbnail pointer again on every paint, so it is null until
    // loadThumbnail fills it. The layout is copied, so the tile count set for the current page
    // does not change the machine's layout.
    MenuState& view = machine.view;
    view.thumbnail = thumbnail.get();
    MenuLayout layout = machine.layout;
    layout.tileCount = slotCount(view.targets.size(), view.page);
    const ScreenRect& rect = machine.windowRect;
    const double scale = machine.scale;
    // The window is given windowRect's top-left corner and the layout's width and height. The
    // drawing goes through the callback.
    presentLayered(hwnd, rect.left, rect.top, layout.width, layout.height,
                   [&](Gdiplus::Graphics& g) { drawPicker(g, layout, scale, view); });
}

uint64_t OverlayDesk::now() { return GetTickCount64(); }

ScreenPoint OverlayDesk::cursor()
{
    POINT p{};
    GetCursorPos(&p);
    return toScreenPoint(p);
}

bool OverlayDesk::windowVisible() { return IsWindowVisible(impl.hwnd) != FALSE; }

bool OverlayDesk::primaryButtonDown() { return kestrove::primaryButtonDown(); }

MonitorAreas OverlayDesk::monitorAt(ScreenPoint point)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // MONITOR_DEFAULTTONEAREST gives a monitor even for a point off every screen, so info is
    // always about some monitor.
    GetMonitorInfoW(MonitorFromPoint(toPoint(point), MONITOR_DEFAULTTONEAREST), &info);
    const RECT& w = info.rcWork;
    const RECT& m = info.rcMonitor;
    return {{w.left, w.top, w.right, w.bottom}, {m.left, m.top, m.right, m.bottom}};
}

double OverlayDesk::scaleAt(ScreenPoint point) { return dpiScaleAt(toPoint(point)); }

void OverlayDesk::presentProbe(const ScreenRect& rect)
{
    // The probe takes the exact rectangle the menu will take, so ShowMenu later needs no move.
    presentLayered(impl.hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, paintProbe);
}

void OverlayDesk::showOnTop(const ScreenRect& rect)
{
    // HWND_TOPMOST lifts the window above other windows, and SWP_NOACTIVATE leaves the focus with
    // the drag source.
    SetWindowPos(impl.hwnd, HWND_TOPMOST, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE);
}

void OverlayDesk::keepOnTop()
{
    // Raises the window to topmost again without moving or resizing it, after FollowCursor has
    // placed the probe again.
    SetWindowPos(impl.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void OverlayDesk::startTimer() { SetTimer(impl.hwnd, overlayTimerId, pickerTiming::timerPeriod, nullptr); }

void OverlayDesk::stopTimerAndHide()
{
    // The timer is stopped with the window, so timerTick does not keep running on a hidden
    // overlay.
    KillTimer(impl.hwnd, overlayTimerId);
    ShowWindow(impl.hwnd, SW_HIDE);
}

void OverlayDesk::paintMenu() { impl.paintMenu(); }

void OverlayDesk::postCloseIfIdle() { PostMessageW(impl.hwnd, msgOverlayCloseIfIdle, 0, 0); }

void OverlayDesk::postLoadThumbnail() { PostMessageW(impl.hwnd, msgOverlayLoadThumbnail, 0, 0); }

void OverlayDesk::freeThumbnail()
{
    releasePickerCaches(); // the kept header shows the thumbnail
    impl.thumbnail.reset();
}

void OverlayDesk::nudgeCursorTo(ScreenPoint point)
{
    SetCursorPos(point.x, point.y);
    // A zero-length relative move makes the system process a mouse move now, so the drag
    // loop looks at the window under the cursor even while the hand holds still.
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
}

std::vector<Target> OverlayDesk::targetsFor(Format source) { return impl.targetsFor(source); }

void OverlayDesk::deliverDrop(const std::wstring& path, Target target, ScreenPoint dropPoint)
{
    // The callback gets a Windows POINT, converted back from the machine's ScreenPoint.
    impl.onDrop(path, target, toPoint(dropPoint));
}

// The line is passed as a "%ls" argument, so any percent sign in a file name is printed as it is
// and not read as a format directive.
void OverlayDesk::log(const std::wstring& line) { logLine(L"%ls", line.c_str()); }

} // namespace kestrove
