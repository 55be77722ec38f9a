/*
 * A scripted PickerDesk for driving the picker's state machine in tests. Its inputs (clock,
 * cursor, button state, window visibility, monitor areas, scale and the offered targets) are
 * public fields that the test sets between calls. Its outputs are counters and recordings the test
 * reads afterwards. Each call with a visible effect also appends a tag to `journal`, so a test can
 * check the order in which the machine probed, showed, hid, nudged, posted, delivered and logged.
 * Some calls feed back into the inputs: showing and hiding flip `visible`, and a nudge moves
 * `cursorAt`.
 */
#pragma once
// A desk for the picker's state machine with a clock, a cursor and monitors of the test's
// making. It keeps a journal of what the machine did, in order.
#include <string>
#include <vector>

#include "app/picker/picker_desk.h"

namespace kestrove::testing {

class FakeDesk : public PickerDesk {
public:
    // Returned by now() and never advanced here; a test moves time forward by assigning to it.
    uint64_t clock = 1000;
    ScreenPoint cursorAt{960, 500};
    bool buttonDown = true;
    bool visible = false;
    bool timerRunning = false;
    // monitorAt ignores its point and returns these same two rectangles for every position.
    MonitorAreas monitors{{0, 0, 1920, 1040}, {0, 0, 1920, 1080}};
    double scale = 1.0;
    // Handed back whole by targetsFor for any source format; each request is counted in
    // `targetsAsked`.
    std::vector<Target> targets{{Format::png}, {Format::webp}, {Format::avif}};
    int targetsAsked = 0;
    int paints = 0;
    int probesPresented = 0;
    int closeIfIdlePosted = 0;
    int thumbnailRequests = 0;
    std::vector<ScreenPoint> cursorMoves;
    std::vector<std::wstring> logLines;
    std::vector<std::string> journal; // "probe", "show", "hide", "nudge", "post", "deliver", "log"
    struct Delivered {
        std::wstring path;
        Target target;
        ScreenPoint point;
    };
    std::vector<Delivered> delivered;
    ScreenRect shownAt;

    uint64_t now() override { return clock; }
    ScreenPoint cursor() override { return cursorAt; }
    bool windowVisible() override { return visible; }
    bool primaryButtonDown() override { return buttonDown; }
    MonitorAreas monitorAt(ScreenPoint) override { return monitors; }
    double scaleAt(ScreenPoint) override { return scale; }
    // Records the rectangle like showOnTop but leaves `visible` unchanged, so a probe alone never
    // reads as a shown window.
    void presentProbe(const ScreenRect& rect) override
    {
        ++probesPresented;
        shownAt = rect;
        journal.push_back("probe");
    }
    void showOnTop(const ScreenRect& rect) override
    {
        visible = true;
        shownAt = rect;
        journal.push_back("show");
    }
    void keepOnTop() override {}
    void startTimer() override { timerRunning = true; }
    // Clears both the timer and visibility in one step and is journaled as a single "hide".
    void stopTimerAndHide() override
    {
        timerRunning = false;
        visible = false;
        journal.push_back("hide");
    }
    void paintMenu() override { ++paints; }
    void postCloseIfIdle() override
    {
        ++closeIfIdlePosted;
        journal.push_back("post");
    }
    void postLoadThumbnail() override { ++thumbnailRequests; }
    void freeThumbnail() override {}
    // Also moves `cursorAt`, so the machine's next cursor() call reads the nudged position.
    void nudgeCursorTo(ScreenPoint point) override
    {
        cursorMoves.push_back(point);
        cursorAt = point;
        journal.push_back("nudge");
    }
    std::vector<Target> targetsFor(Format) override
    {
        ++targetsAsked;
        return targets;
    }
    void deliverDrop(const std::wstring& path, Target target, ScreenPoint point) override
    {
        delivered.push_back({path, target, point});
        journal.push_back("deliver");
    }
    void log(const std::wstring& line) override
    {
        logLines.push_back(line);
        journal.push_back("log");
    }

    // Returns an empty string when nothing has been logged yet, so tests can compare it without
    // first checking the size.
    std::wstring lastLog() const { return logLines.empty() ? std::wstring() : logLines.back(); }
};

} // namespace kestrove::testing
