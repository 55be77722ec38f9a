// The Home window: opening and placement, the window procedure, the animation tick and the
// hover test.
#include <windows.h>
#include <windowsx.h>

#include <cmath>
#include <mutex>

#include "app/draw/gdi_owners.h"
#include "app/draw/runtime_calls.h"
#include "app/draw/ui_kit.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "home/home.h"
#include "home/home_frame.h"
#include "home/home_pages.h"
#include "home/home_state.h"

namespace kestrove {
namespace {

// The class name that registerClass registers and createHomeWindow creates from.
constexpr wchar_t homeClass[] = L"Kestrove.Home";
// Resource id of the icon that the class and each window load.
constexpr int appIconId = 101;
// DWM attributes by number: the MinGW headers of this toolchain don't name them all.
constexpr DWORD dwmBorderColour = 34;
constexpr DWORD dwmCaptionColour = 35;

// The window's own icons at its DPI: loaded for each window (not shared, so that each has
// the size of its monitor) and destroyed when the window goes or is given new ones.
struct WindowIcons {
    OwnedIcon big, small;
};
WindowIcons windowIcons;

// False when the host gave no hook.
bool startWithWindowsOn()
{
    const HomeHooks& hooks = homeState().hooks;
    return hooks.isStartWithWindows && hooks.isStartWithWindows();
}

// The per-DPI metric call is looked up once per process; where user32 lacks it, GetSystemMetrics
// gives sizes for the system DPI instead.
void setIcons(HWND window, UINT dpi)
{
    static std::once_flag lookedUp;
    HomeWindowState& home = homeState();
    std::call_once(lookedUp, [&home] {
        home.getSystemMetricsForDpi =
            procAddress<GetSystemMetricsForDpiFn>(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi");
    });
    auto metric = [&home, dpi](int index) {
        return home.getSystemMetricsForDpi ? home.getSystemMetricsForDpi(index, dpi) : GetSystemMetrics(index);
    };
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    const struct {
        WPARAM which;
        int cx, cy;
        OwnedIcon& owner;
    } icons[] = {{ICON_BIG, metric(SM_CXICON), metric(SM_CYICON), windowIcons.big},
                 {ICON_SMALL, metric(SM_CXSMICON), metric(SM_CYSMICON), windowIcons.small}};
    for (const auto& icon : icons) {
        OwnedIcon loaded(static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(appIconId), IMAGE_ICON, icon.cx, icon.cy, LR_DEFAULTCOLOR)));
        // A failed load leaves the window with the icon it already has.
        if (!loaded)
            continue;
        SendMessageW(window, WM_SETICON, icon.which, reinterpret_cast<LPARAM>(loaded.get()));
        // The window no longer shows the old one: it can go now.
        icon.owner = std::move(loaded);
    }
}

// Caption and border in the colours of the window's own background, where DWM offers it.
void setFrameColours(HWND window)
{
    using SetAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dwm)
        return;
    auto setAttribute = procAddress<SetAttributeFn>(dwm, "DwmSetWindowAttribute");
    if (!setAttribute)
        return;
    // COLORREF is 0x00BBGGRR: the caption value is red F6, green F8, blue FC, the same colour as
    // the top of the frame's background gradient.
    const COLORREF caption = 0x00FCF8F6;
    const COLORREF border = 0x00D5B59C;
    setAttribute(window, dwmCaptionColour, &caption, sizeof caption);
    setAttribute(window, dwmBorderColour, &border, sizeof border);
}

void registerClass(HINSTANCE instance)
{
    HomeWindowState& home = homeState();
    // Registration happens once per process; later windows reuse the class.
    if (home.classRegistered)
        return;
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = homeWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(appIconId));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = homeClass;
    // The class icons are sized for the system DPI; setIcons gives each window its own icons for
    // its DPI.
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(appIconId), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                                                        LR_DEFAULTCOLOR));
    RegisterClassExW(&windowClass);
    home.classRegistered = true;
}

void onCreate(HWND window)
{
    HomeWindowState& home = homeState();
    home.window = window;
    // The scale is DPI over 96: 144 DPI gives 1.5.
    home.scale = static_cast<float>(GetDpiForWindow(window)) / 96.0f;
    // The knobs start at their end values, so opening the window animates nothing.
    home.pauseKnob = settings().paused ? 0.0f : 1.0f;
    home.startKnob = startWithWindowsOn() ? 1.0f : 0.0f;
    // This timer drives every animation; WM_TIMER repaints only when animationTick reports a
    // change.
    SetTimer(window, animationTimer, animationTickMs, nullptr);
}

void onDestroy(HWND window)
{
    // The state stays for the next window; only what belongs to this window is released here.
    HomeWindowState& home = homeState();
    KillTimer(window, animationTimer);
    windowIcons = {};
    dropSnapshots();
    // A row held while the window goes (Alt+F4 with the button down) must not carry over
    // into the next window as a drag that its first moves and release would complete.
    home.draggedRow = -1;
    home.window = nullptr;
}

void onPaint(HWND window)
{
    const PaintScope paint(window);
    RECT client = {};
    GetClientRect(window, &client);
    paintHomeFrame(paint.dc(), client.right - client.left, client.bottom - client.top);
}

void onMouseMove(HWND window, LPARAM lParam)
{
    const int32_t x = GET_X_LPARAM(lParam);
    const int32_t y = GET_Y_LPARAM(lParam);
    // While a row is held, moves only drive the drag and the hover stays as it was.
    if (homeState().draggedRow >= 0) {
        moveRowDrag(static_cast<float>(y));
        return;
    }
    bool changed = false;
    const int32_t h = hoverAt(x, y, changed);
    if (changed)
        repaintHome();
    // TME_LEAVE is cancelled once WM_MOUSELEAVE arrives, so it is requested again on each move.
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);
    // h indexes hits of the last paint; no region or the live preview keeps the arrow, and every
    // other region shows the hand.
    const bool arrow = h < 0 || homeState().hits[static_cast<size_t>(h)].kind == HitKind::LivePreview;
    SetCursor(LoadCursorW(nullptr, arrow ? IDC_ARROW : IDC_HAND));
}

void onButtonDown(HWND window, LPARAM lParam)
{
    SetFocus(window);
    const int32_t x = GET_X_LPARAM(lParam);
    const int32_t y = GET_Y_LPARAM(lParam);
    const int32_t h = hitTest(static_cast<float>(x), static_cast<float>(y));
    if (h < 0)
        return;
    const HitRegion hit = homeState().hits[static_cast<size_t>(h)];
    // A press on a tile row starts a drag instead of activating it; the drag ends at button up or
    // when capture is lost.
    if (hit.kind == HitKind::TileRow)
        beginRowDrag(hit.index, static_cast<float>(y));
    else
        activateHit(hit);
}

LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    HomeWindowState& home = homeState();
    switch (message) {
    case WM_CREATE: onCreate(window); return 0;
    case WM_DESTROY: onDestroy(window); return 0;
    case WM_CLOSE:
        saveSettings();
        DestroyWindow(window);
        return 0;
    // Only a repaint: the frame is laid out from the client size at paint time.
    case WM_SIZE: repaintHome(); return 0;
    case WM_PAINT: onPaint(window); return 0;
    // Reported as erased: each paint covers the whole client area from its buffer.
    case WM_ERASEBKGND: return 1;
    case WM_SETCURSOR:
        // The pointer's shape over the client area is set by the hover test.
        if (LOWORD(lParam) == HTCLIENT)
            return TRUE;
        break;
    case WM_GETMINMAXINFO: {
        // The minimum follows the current scale, which createHomeWindow sets before the window
        // exists.
        const ClientSize minimum = homeMinimumTrackSize(home.scale);
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = {minimum.width, minimum.height};
        return 0;
    }
    case WM_TIMER:
        // The save timer fires once: it is killed before the save, and startSaveTimer arms it
        // again on the next edit.
        if (wParam == saveTimer) {
            KillTimer(window, saveTimer);
            saveSettings();
        } else if (wParam == animationTimer && animationTick(GetTickCount64())) {
            repaintHome();
        }
        return 0;
    case WM_MOUSEMOVE: onMouseMove(window, lParam); return 0;
    case WM_MOUSELEAVE:
        // The pointer has left, so no region or preview slot is hovered.
        home.hoveredHit = -1;
        home.preview.hoveredSlot = -1;
        repaintHome();
        return 0;
    case WM_LBUTTONDOWN: onButtonDown(window, lParam); return 0;
    case WM_LBUTTONUP:
        if (home.draggedRow >= 0)
            endRowDrag();
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the pointer during a row drag: its release may never come
        // here, so the drag ends where it is, without a drop.
        if (home.draggedRow >= 0 && reinterpret_cast<HWND>(lParam) != window)
            cancelRowDrag();
        return 0;
    case WM_DPICHANGED: {
        // HIWORD of wParam is the new DPI: 120 gives scale 1.25.
        home.scale = static_cast<float>(HIWORD(wParam)) / 96.0f;
        setIcons(window, HIWORD(wParam));
        // lParam carries the rectangle Windows suggests for the new DPI; using it keeps the
        // window's size in step with the scale.
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

LRESULT CALLBACK homeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing may unwind into the system's dispatcher; a failed step only skips itself.
    try {
        return handle(window, message, wParam, lParam);
    } catch (...) {
        // An erase still counts as handled, so a failure in the handler does not bring the
        // background erase back.
        return message == WM_ERASEBKGND ? 1 : DefWindowProcW(window, message, wParam, lParam);
    }
}

// Eases each animated value by one step per tick and reports whether any moved, so the window is
// repainted only then.
bool animationTick(uint64_t now)
{
    HomeWindowState& home = homeState();
    bool changed = false;
    // The knobs follow the setting and the hook rather than clicks, so a change made elsewhere
    // animates too.
    changed |= easeToward(home.pauseKnob, settings().paused ? 0.0f : 1.0f, 0.3f);
    changed |= easeToward(home.startKnob, startWithWindowsOn() ? 1.0f : 0.0f, 0.3f);
    // Nine preview slots; only the hovered one fades in.
    for (int32_t i = 0; i < 9; ++i)
        changed |= easeToward(home.preview.hover[i], i == home.preview.hoveredSlot ? 1.0f : 0.0f, 0.3f);
    // The indicator's position runs on the same clock as the page slide, from where it stood at
    // the page change to the target.
    if (home.tabIndicatorX != home.tabIndicatorTarget) {
        home.tabIndicatorX = indicatorPosition(home.tabIndicatorStart, home.tabIndicatorTarget,
                                               transitionProgress(home.transitionStartTick, now));
        changed = true;
    }
    for (int32_t i = 0; i < homePageCount; ++i) {
        // The current page's tab never shows the hover fill, even under the pointer.
        const bool hovered = home.hoveredHit >= 0 && home.hoveredRegion.kind == HitKind::Tab &&
                             home.hoveredRegion.index == i && i != static_cast<int32_t>(home.page);
        changed |= easeToward(home.tabHover[i], hovered ? 1.0f : 0.0f, 0.25f);
    }
    // A running slide repaints on every tick even if nothing else moved; once transition is no
    // longer below 1, the next paint draws the page directly.
    if (home.transition < 1) {
        home.transition = transitionProgress(home.transitionStartTick, now);
        return true;
    }
    return changed;
}

int32_t hoverAt(int32_t x, int32_t y, bool& changed)
{
    HomeWindowState& home = homeState();
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const int32_t h = hitTest(fx, fy);
    int32_t slot = -1;
    const HitBox preview(home.previewRect);
    // The preview slot is found in coordinates relative to the preview, and only when its layout
    // has tiles.
    if (preview.contains(fx, fy) && home.previewLayout.tileCount > 0)
        slot = hitSlot(home.previewLayout, false, home.previewLayout.tileCount, static_cast<int32_t>(fx - preview.X),
                       static_cast<int32_t>(fy - preview.Y));
    // Changed when either the region index or the preview slot differs from the stored one.
    changed = h != home.hoveredHit || slot != home.preview.hoveredSlot;
    if (changed) {
        home.hoveredHit = h;
        home.preview.hoveredSlot = slot;
    }
    // The copy is refreshed on every test, since each paint rebuilds hits and the same index may
    // then name another region.
    if (h >= 0)
        home.hoveredRegion = home.hits[static_cast<size_t>(h)];
    return h;
}

void showHome(HINSTANCE instance, const HomeHooks& hooks)
{
    HomeWindowState& home = homeState();
    // The hooks are replaced on every call, even when a window is already open.
    home.hooks = hooks;
    if (home.window) {
        // An open window is restored if minimized and brought forward rather than created a second
        // time.
        ShowWindow(home.window, IsIconic(home.window) ? SW_RESTORE : SW_SHOW);
        SetForegroundWindow(home.window);
        return;
    }
    registerClass(instance);
    POINT cursor = {};
    GetCursorPos(&cursor);
    // The window opens on the monitor under the pointer.
    HWND window = createHomeWindow(instance, homePlacementAt(cursor));
    if (!window)
        return;
    setIcons(window, GetDpiForWindow(window));
    setFrameColours(window);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
}

HomePlacement homePlacementAt(POINT cursor)
{
    const double scale = dpiScaleAt(cursor);
    // Scale back to DPI: 1.5 gives 144.
    const UINT dpi = static_cast<UINT>(std::lround(scale * 96));
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor);
    // The frame as it will be on that monitor, not on the one the last window was on.
    RECT frame = {0, 0, 0, 0};
    // With a zero client rectangle, the adjusted rectangle holds only the frame's insets: negative
    // left and top, positive right and bottom.
    adjustWindowRectForDpi(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0, dpi);
    // rcWork leaves out the taskbar, so the window is placed within the usable area.
    const RECT& work = monitor.rcWork;
    const PixelRect rect = homeWindowPlacement({work.left, work.top, work.right, work.bottom}, homeClientSize(scale),
                                               {frame.left, frame.top, frame.right, frame.bottom});
    return {rect, static_cast<float>(scale)};
}

HWND createHomeWindow(HINSTANCE instance, const HomePlacement& placement)
{
    // Windows asks for the minimum size while the window is being made, before WM_CREATE:
    // the answer must already be that of the monitor the window goes to.
    homeState().scale = placement.scale;
    const PixelRect& r = placement.rect;
    return CreateWindowExW(0, homeClass, L"Kestrove", WS_OVERLAPPEDWINDOW, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, instance, nullptr);
}

void refreshHome() { repaintHome(); }

HWND homeWindow() { return homeState().window; }

} // namespace kestrove
