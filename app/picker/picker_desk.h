#pragma once
// The desktop as the picker's state machine sees it: the clock, the cursor, the monitors,
// the overlay window and the log. The overlay answers with Windows calls; tests answer with
// a clock and a cursor of their own, so every timing and placement rule runs without a window.
#include <cstdint>
#include <string>
#include <vector>
#include "core/formats.h"

namespace kestrove {

struct ScreenPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// Screen pixels; left and top inclusive, right and bottom exclusive (as PtInRect).
struct ScreenRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool contains(ScreenPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
};

// The monitor nearest to a point: its work area (without the taskbar) and its whole rectangle.
struct MonitorAreas {
    ScreenRect work;
    ScreenRect monitor;
};

// Drop effects as OLE numbers them.
constexpr uint32_t dropEffectNone = 0;
constexpr uint32_t dropEffectCopy = 1;

class PickerDesk {
public:
    virtual ~PickerDesk() = default;

    virtual uint64_t now() = 0; // milliseconds, GetTickCount64
    virtual ScreenPoint cursor() = 0;
    virtual bool windowVisible() = 0;
    virtual bool primaryButtonDown() = 0;
    virtual MonitorAreas monitorAt(ScreenPoint point) = 0;
    virtual double scaleAt(ScreenPoint point) = 0;

    // The probe: the window becomes that rectangle, cleared to a colour of alpha 1.
    virtual void presentProbe(const ScreenRect& rect) = 0;
    virtual void showOnTop(const ScreenRect& rect) = 0; // shown, topmost, not activated
    virtual void keepOnTop() = 0;
    virtual void startTimer() = 0;
    virtual void stopTimerAndHide() = 0;
    virtual void paintMenu() = 0;
    virtual void postCloseIfIdle() = 0;
    virtual void postLoadThumbnail() = 0;
    virtual void freeThumbnail() = 0;
    // Moves the cursor and makes the system process a mouse move now.
    virtual void nudgeCursorTo(ScreenPoint point) = 0;

    virtual std::vector<Target> targetsFor(Format source) = 0;
    virtual void deliverDrop(const std::wstring& path, Target target, ScreenPoint dropPoint) = 0;
    virtual void log(const std::wstring& line) = 0;
};

} // namespace kestrove
