// The picker's whole transition table, one row per state, event and condition: the state it
// ends in and what it did to the screen (log lines are checked where they are made).
#include <functional>
#include <string>

#include "picker_test_fixture.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// One table row: the state to start from, a setup step, the event, and then the expected state and
// expected screen entries.
struct Row {
    const char* name;
    OverlayState from;
    std::function<void(FakeDesk&, PickerMachine&)> condition; // after reaching `from`
    std::function<void(FakeDesk&, PickerMachine&)> event;
    OverlayState to;
    // An empty string means the event must not touch the screen at all.
    const char* screen; // the desk's journal without log lines, joined by blanks
};

const std::wstring photo = L"C:\\Pictures\\photo.png";

// Builds each state from the one before it and stops as soon as the requested state is reached.
// The Menu is placed with its header's middle at the cursor, so after reaching it the cursor lies
// on the header. Closing is reached by Escape from the Menu.
void reach(OverlayState state, FakeDesk& d, PickerMachine& m)
{
    if (state == OverlayState::Idle) return;
    m.shiftTap(); // Probe
    if (state == OverlayState::Probe) return;
    m.dragEnter(photo, 7, d.cursorAt); // Menu, with the cursor on its header
    // The 300 ms tick finishes the pop-in before any row runs.
    d.clock += 300;
    m.timerTick();
    if (state == OverlayState::Menu) return;
    m.cancel(); // Closing
}

ScreenPoint tileCentre(const PickerMachine& m, int32_t slot)
{
    const int32_t k = slotCount(m.view.targets.size(), m.view.page);
    const TileRect r = slotRect(m.layout, m.openedUpward, k, slot);
    return {m.windowRect.left + r.x + r.width / 2, m.windowRect.top + r.y + r.height / 2};
}

void nothing(FakeDesk&, PickerMachine&) {}
void buttonUp(FakeDesk& d, PickerMachine&) { d.buttonDown = false; }
void cursorAway(FakeDesk& d, PickerMachine&) { d.cursorAt = {5, 5}; }
// The desk's targets and the shown view's targets are both set to twelve, so a tap is judged
// against a twelve-target menu without reopening it.
void twelveTargets(FakeDesk& d, PickerMachine& m)
{
    d.targets = manyTargets(12);
    m.view.targets = d.targets;
}
// Sets the flag directly, as chooseDrop would, without choosing any drop.
void duringDrop(FakeDesk&, PickerMachine& m) { m.dropInProgress = true; }
// Combined with tick's extra 1 ms, these delays hit thresholds exactly. For example, 1499 + 1 =
// 1500 makes the probe give up, 19 + 1 = 20 makes a nudge due, 149 + 1 = 150 ends Closing, and 300
// + 9699 + 1 = 10000 is the menu timeout.
void later(uint64_t ms, FakeDesk& d) { d.clock += ms; }

void tap(FakeDesk&, PickerMachine& m) { m.shiftTap(); }
void escape(FakeDesk&, PickerMachine& m) { m.cancel(); }
void tick(FakeDesk& d, PickerMachine& m)
{
    d.clock += 1;
    m.timerTick();
}
void enterSupported(FakeDesk& d, PickerMachine& m) { m.dragEnter(photo, 7, d.cursorAt); }
void enterUnsupported(FakeDesk& d, PickerMachine& m) { m.dragEnter(L"", 7, d.cursorAt); }
void leave(FakeDesk&, PickerMachine& m) { m.dragLeave(); }
void dropOn(FakeDesk& d, PickerMachine& m, ScreenPoint at)
{
    (void)d;
    const DropChoice choice = m.chooseDrop(at, 7, photo);
    m.finishDrop(choice, choice.effect, photo, at);
}
void dropOnTile(FakeDesk& d, PickerMachine& m) { dropOn(d, m, tileCentre(m, 0)); }
// After reach, the cursor sits on the menu header, which is on no tile.
void dropOnHeader(FakeDesk& d, PickerMachine& m) { dropOn(d, m, d.cursorAt); }
void closeIfIdle(FakeDesk&, PickerMachine& m) { m.closeIfIdle(); }

using S = OverlayState;

// There is one row for each state, event and condition. The table also pins down that closeIfIdle
// hides the window only in Idle, and that a supported DragEnter during Closing stays in Closing.
const Row rows[] = {
    {"tap during a drop", S::Menu, duringDrop, tap, S::Menu, ""},
    {"tap over a menu of 12", S::Menu, twelveTargets, tap, S::Menu, ""},
    {"tap over a menu of 3", S::Menu, nothing, tap, S::Idle, "hide"},
    {"tap during the probe", S::Probe, nothing, tap, S::Probe, ""},
    {"tap while idle", S::Idle, nothing, tap, S::Probe, "probe show"},
    {"tap while closing", S::Closing, nothing, tap, S::Probe, "probe show"},
    {"tap beside the menu", S::Menu, cursorAway, tap, S::Probe, "probe show"},
    {"escape during the probe", S::Probe, nothing, escape, S::Closing, ""},
    {"escape in the menu", S::Menu, nothing, escape, S::Closing, ""},
    {"escape while idle", S::Idle, nothing, escape, S::Idle, ""},
    {"escape while closing", S::Closing, nothing, escape, S::Closing, ""},
    {"timer during a drop", S::Probe, [](FakeDesk& d, PickerMachine& m) { duringDrop(d, m); buttonUp(d, m); }, tick,
     S::Probe, ""},
    {"probe timer, button up", S::Probe, buttonUp, tick, S::Idle, "hide"},
    {"probe timer, 1.5 s", S::Probe, [](FakeDesk& d, PickerMachine&) { later(1499, d); }, tick, S::Idle, "hide"},
    {"probe timer, nudge due", S::Probe, [](FakeDesk& d, PickerMachine&) { later(19, d); }, tick, S::Probe, "nudge"},
    {"probe timer, cursor left the probe", S::Probe, cursorAway, tick, S::Probe, "probe"},
    {"probe timer, nothing due", S::Probe, nothing, tick, S::Probe, ""},
    {"menu timer, 10 s without a drag", S::Menu, [](FakeDesk& d, PickerMachine&) { later(9999 - 300, d); }, tick,
     S::Idle, "hide"},
    {"menu timer, button held", S::Menu, nothing, tick, S::Menu, ""},
    {"menu timer, button up", S::Menu, buttonUp, tick, S::Closing, ""},
    {"closing timer, 150 ms", S::Closing, [](FakeDesk& d, PickerMachine&) { later(149, d); }, tick, S::Idle, "hide"},
    {"closing timer, before", S::Closing, [](FakeDesk& d, PickerMachine&) { later(100, d); }, tick, S::Closing, ""},
    {"idle timer", S::Idle, nothing, tick, S::Idle, ""},
    {"idle DragEnter", S::Idle, nothing, enterSupported, S::Idle, ""},
    {"probe DragEnter, unsupported", S::Probe, nothing, enterUnsupported, S::Idle, "post"},
    {"menu DragEnter, unsupported", S::Menu, nothing, enterUnsupported, S::Idle, "post"},
    {"closing DragEnter, unsupported", S::Closing, nothing, enterUnsupported, S::Idle, "post"},
    {"probe DragEnter, supported", S::Probe, nothing, enterSupported, S::Menu, ""},
    {"menu DragEnter, supported", S::Menu, nothing, enterSupported, S::Menu, ""},
    {"closing DragEnter, supported", S::Closing, nothing, enterSupported, S::Closing, ""},
    {"probe DragLeave, button up", S::Probe, buttonUp, leave, S::Idle, "post"},
    {"menu DragLeave, button up", S::Menu, buttonUp, leave, S::Idle, "post"},
    {"closing DragLeave, button up", S::Closing, buttonUp, leave, S::Idle, "post"},
    {"menu DragLeave, button held", S::Menu, nothing, leave, S::Menu, ""},
    {"menu Drop on a tile", S::Menu, nothing, dropOnTile, S::Idle, "hide deliver"},
    {"closing Drop on a tile", S::Closing, nothing, dropOnTile, S::Idle, "hide deliver"},
    {"menu Drop elsewhere", S::Menu, nothing, dropOnHeader, S::Idle, "hide"},
    {"probe Drop", S::Probe, nothing, dropOnHeader, S::Idle, "hide"},
    {"idle Drop", S::Idle, nothing, dropOnHeader, S::Idle, ""},
    {"idle close message", S::Idle, nothing, closeIfIdle, S::Idle, "hide"},
    {"probe close message", S::Probe, nothing, closeIfIdle, S::Probe, ""},
    {"menu close message", S::Menu, nothing, closeIfIdle, S::Menu, ""},
};

// Drops the "log" entries and joins the rest with single blanks, keeping their order.
std::string screenJournal(const FakeDesk& d)
{
    std::string joined;
    for (const std::string& entry : d.journal) {
        if (entry == "log") continue;
        if (!joined.empty()) joined += ' ';
        joined += entry;
    }
    return joined;
}

} // namespace

TEST(PickerTransitionTable, EveryStateEventAndCondition)
{
    // Every row gets a fresh desk and machine, so no row depends on the one before it.
    for (const Row& row : rows) {
        FakeDesk d;
        PickerMachine m(d);
        reach(row.from, d, m);
        ASSERT_EQ(m.state, row.from) << row.name;
        row.condition(d, m);
        // The journal is cleared after the condition step, so only the event's own screen effects
        // are compared.
        d.journal.clear();
        row.event(d, m);
        EXPECT_EQ(m.state, row.to) << row.name;
        EXPECT_EQ(screenJournal(d), row.screen) << row.name;
        // Any row that ends in Idle must also leave releasedInside cleared.
        if (row.to == OverlayState::Idle) {
            EXPECT_FALSE(m.releasedInside) << row.name;
        }
    }
}
