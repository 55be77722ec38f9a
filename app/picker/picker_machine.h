#pragma once
// The picker's behaviour over time: the probe that brings the system's drag loop to us, the
// menu, its pages and animations, and the way it closes. Every event of the overlay (Shift
// tap, Escape, the timer, the four drop-target calls, the posted close) lands here; what it
// does to the screen goes through the PickerDesk.
#include <cstdint>
#include <string>
#include "app/draw/picker_layout.h"
#include "app/picker/picker_desk.h"

namespace kestrove {

enum class OverlayState : int32_t {
    Idle = 0,    // nothing shown, the timer stopped
    Probe = 1,   // the probe is under the cursor, waiting for DragEnter; the cursor is nudged
    Menu = 2,    // the menu is shown and the drag is over it or may come back
    Closing = 3, // released or Escape: the window hides after a delay unless a Drop comes first
};

enum class OverlayStep : uint32_t {
    None = 0,
    ShowProbe = 1,
    ShowMenu = 2,
    Hide = 3,
    FollowCursor = 4,
    Nudge = 5,
};

// Timings in milliseconds.
namespace pickerTiming {
constexpr uint64_t timerPeriod = 15;
constexpr uint64_t firstNudge = 20;
constexpr uint64_t nudgeInterval = 60;
constexpr uint64_t probeGiveUp = 1499; // the probe gives up once more than this has passed
constexpr uint64_t staleDrag = 9999;
constexpr uint64_t closeDelay = 150;
constexpr uint64_t closeDelayReleasedInside = 5000;
constexpr double popIn = 240;
constexpr double pageSlide = 280;
constexpr double moreDwell = 600;
constexpr double hoverWashPerSecond = 9;
} // namespace pickerTiming

// What Drop decided before the drag-image helper had its say.
struct DropChoice {
    int32_t tile = -1; // target index, moreSlot, or -1
    uint32_t effect = dropEffectNone;
};

struct DragEnterAnswer {
    uint32_t effect = dropEffectNone;
    bool supported = false; // the drag-image helper takes part only then
};

class PickerMachine {
public:
    explicit PickerMachine(PickerDesk& desk) : desk(desk) {}
    PickerMachine(const PickerMachine&) = delete;
    PickerMachine& operator=(const PickerMachine&) = delete;

    // Events.
    void shiftTap();
    void cancel();
    void timerTick();
    // path: the dragged data's single supported file, or empty. Read only when not Idle.
    DragEnterAnswer dragEnter(const std::wstring& path, uint32_t allowed, ScreenPoint point);
    uint32_t dragOver(ScreenPoint point, uint32_t allowed);
    void dragLeave();
    DropChoice chooseDrop(ScreenPoint point, uint32_t allowed, const std::wstring& freshPath);
    // effect: the choice's effect as the drag-image helper left it.
    void finishDrop(const DropChoice& choice, uint32_t effect, const std::wstring& path, ScreenPoint point);
    void closeIfIdle();

    void step(OverlayStep which);
    // The view's file name and header side, then the desk paints it.
    void repaint();
    bool isActive() const { return state != OverlayState::Idle; }

    OverlayState state = OverlayState::Idle;
    uint64_t stateTick = 0;    // when the probe started or Closing began
    uint64_t lastDragTick = 0; // last DragEnter or DragOver, also set when the probe starts
    uint64_t nextNudgeTick = 0;
    bool releasedInside = false; // Closing then waits 5000 ms, else 150 ms
    MenuLayout layout;
    ScreenRect windowRect;
    bool openedUpward = false;
    double scale = 1.0;
    bool menuShown = false;
    bool dropInProgress = false;
    int32_t nudgeCount = 0;
    int32_t lastNudgeDir = 0;
    uint64_t probeNumber = 0; // counts the probes shown: what was fetched for one is stale in the next
    std::wstring path; // as DragEnter found it; empty when unsupported
    MenuState view;
    uint64_t shownTick = 0;
    uint64_t pageTick = 0;
    uint64_t hoverTick = 0;
    uint64_t lastFrameTick = 0;

private:
    bool cursorInside();
    void toIdle(OverlayStep then);
    int32_t slotAt(ScreenPoint point) const;
    uint32_t hoverUpdate(ScreenPoint point, uint32_t allowed);
    void turnPage(uint64_t now);
    void place(ScreenPoint cursor);
    void animationFrame();

    PickerDesk& desk;
};

} // namespace kestrove
