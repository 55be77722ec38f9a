// The shown menu: what DragEnter accepts, what DragOver answers, how it closes.
#include "picker_test_fixture.h"

using namespace kestrove;
using namespace kestrove::testing;

// Each case fails in a different way: there is no path, the allowed effects lack the copy bit, or
// there are no targets. The machine goes to Idle at once but does not hide the window itself.
// Instead it posts exactly one close request, and the window hides only when closeIfIdle runs.
TEST_F(PickerTest, UnsupportedDragsReturnToIdleAndHideThroughThePostedClose)
{
    struct Case {
        const wchar_t* path;
        uint32_t allowed;
        std::vector<Target> targets;
        const wchar_t* line;
    };
    const Case cases[] = {
        {L"", 7, {{Format::png}}, L"DragEnter: unsupported (allowed effects 7)"},              // no single file
        {L"C:\\photo.png", 2, {{Format::png}}, L"DragEnter: unsupported (allowed effects 2)"}, // move only
        {L"C:\\photo.png", 4, {{Format::png}}, L"DragEnter: unsupported (allowed effects 4)"}, // link only
        {L"C:\\photo.png", 7, {}, L"DragEnter: unsupported (allowed effects 7)"},              // every tile hidden
    };
    for (const Case& c : cases) {
        FakeDesk d;
        d.targets = c.targets;
        PickerMachine m(d);
        m.shiftTap();
        const DragEnterAnswer answer = m.dragEnter(c.path, c.allowed, d.cursorAt);
        EXPECT_EQ(answer.effect, dropEffectNone);
        EXPECT_FALSE(answer.supported);
        EXPECT_EQ(m.state, OverlayState::Idle);
        EXPECT_EQ(d.closeIfIdlePosted, 1);
        ASSERT_EQ(d.logLines.size(), 1u);
        EXPECT_EQ(d.logLines[0], c.line);
        // The posted message arrives: the probe hides.
        m.closeIfIdle();
        EXPECT_FALSE(d.visible);
        EXPECT_EQ(d.lastLog(), L"menu not shown (no supported single-file drag detected)");
    }
}

// Without a Shift tap the machine is Idle. DragEnter then neither asks the desk for targets nor
// stores the path.
TEST_F(PickerTest, DragEnterWhileIdleAnswersNoneAndLogsNothing)
{
    const DragEnterAnswer answer = machine.dragEnter(photo, 7, desk.cursorAt);
    EXPECT_EQ(answer.effect, dropEffectNone);
    EXPECT_FALSE(answer.supported);
    EXPECT_TRUE(desk.logLines.empty());
    EXPECT_EQ(desk.targetsAsked, 0);
    EXPECT_TRUE(machine.path.empty());
}

// Copy is answered only over a tile, and only when the allowed effects include copy: 7 and 1 pass,
// while 2 does not. More, the header and the gaps answer none. hoveredSlot still records More as
// slot 8, and -1 when the point is on no slot.
TEST_F(PickerTest, DragOverAnswersCopyOnlyOnATileThatMayBeCopied)
{
    openMenu(manyTargets(12)); // page 0: eight tiles and More in slot 8
    EXPECT_EQ(machine.dragOver(slotCentre(0), 7), dropEffectCopy);
    EXPECT_EQ(machine.view.hoveredSlot, 0);
    EXPECT_EQ(machine.dragOver(slotCentre(7), 1), dropEffectCopy);
    EXPECT_EQ(machine.dragOver(slotCentre(7), 2), dropEffectNone); // move only
    EXPECT_EQ(machine.dragOver(slotCentre(8), 7), dropEffectNone); // More
    EXPECT_EQ(machine.view.hoveredSlot, 8);
    EXPECT_EQ(machine.dragOver(headerPoint(), 7), dropEffectNone);
    EXPECT_EQ(machine.view.hoveredSlot, -1);
    // The gap between the first two tiles.
    const ScreenPoint first = slotCentre(0);
    // Starting from tile 0's centre, half a tile width plus half a gap to the right lands in the
    // middle of the gap between slots 0 and 1.
    const ScreenPoint gap{first.x + machine.layout.tileWidth / 2 + machine.layout.gap / 2, first.y};
    EXPECT_EQ(machine.dragOver(gap, 7), dropEffectNone);
    // Every DragOver stamps lastDragTick, including those answered with none.
    EXPECT_EQ(machine.lastDragTick, desk.clock);
}

// Even while Idle, DragOver counts as drag activity and stamps lastDragTick with the clock, here
// 5000.
TEST_F(PickerTest, DragOverWhileIdleAnswersNoneButCountsAsDragActivity)
{
    desk.clock = 5000;
    EXPECT_EQ(machine.dragOver({10, 10}, 7), dropEffectNone);
    EXPECT_EQ(machine.lastDragTick, 5000u);
}

// With the button up the drag is over, so DragLeave goes to Idle immediately and posts the close
// request. The hide that follows logs "menu closed" because the menu had been shown.
TEST_F(PickerTest, DragLeaveWithTheButtonUpClosesAtOnce)
{
    openMenu();
    machine.dragOver(slotCentre(1), 7);
    desk.buttonDown = false;
    machine.dragLeave();
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_EQ(machine.view.hoveredSlot, -1);
    EXPECT_EQ(desk.closeIfIdlePosted, 1);
    machine.closeIfIdle();
    EXPECT_FALSE(desk.visible);
    EXPECT_EQ(desk.lastLog(), L"menu closed");
}

// With the button still held, DragLeave only clears the hover and repaints once, expecting the
// drag to return. The state stays Menu and no close request is posted.
TEST_F(PickerTest, DragLeaveWithTheButtonHeldKeepsTheMenuForTheDragsReturn)
{
    openMenu(manyTargets(12));
    machine.shiftTap(); // to the second page
    tickAt(desk.clock + 300);
    machine.dragOver(slotCentre(1), 7);
    const int paints = desk.paints;
    machine.dragLeave();
    EXPECT_EQ(machine.state, OverlayState::Menu);
    EXPECT_EQ(machine.view.hoveredSlot, -1);
    EXPECT_EQ(desk.paints, paints + 1);
    EXPECT_EQ(desk.closeIfIdlePosted, 0);
    // Back again, with another file: the targets and page stay, only the path is renewed.
    const DragEnterAnswer answer = machine.dragEnter(L"C:\\Pictures\\other.png", 7, slotCentre(2));
    EXPECT_TRUE(answer.supported);
    EXPECT_EQ(answer.effect, dropEffectCopy);
    EXPECT_EQ(desk.targetsAsked, 1);
    EXPECT_EQ(machine.view.page, 1);
    EXPECT_EQ(machine.path, L"C:\\Pictures\\other.png");
    EXPECT_EQ(desk.lastLog(), L"DragEnter: other.png (allowed effects 7)");
    // The button then comes up outside the window: Closing, hidden 150 ms later.
    desk.cursorAt = {100, 100};
    desk.buttonDown = false;
    tickAt(desk.clock + 15);
    EXPECT_EQ(machine.state, OverlayState::Closing);
    EXPECT_FALSE(machine.releasedInside);
    tickAt(machine.stateTick + 149);
    EXPECT_TRUE(desk.visible);
    tickAt(machine.stateTick + 150);
    EXPECT_FALSE(desk.visible);
    EXPECT_EQ(desk.lastLog(), L"menu closed");
}

// A release over the menu sets releasedInside and stretches Closing to 5000 ms, so it is still
// Closing at 4999 ms and Idle at 5000 ms. releasedInside is reset when the machine becomes Idle.
TEST_F(PickerTest, ClosingWaitsFiveSecondsWhenReleasedOverTheMenu)
{
    openMenu();
    desk.cursorAt = slotCentre(0);
    desk.buttonDown = false;
    tickAt(desk.clock + 15);
    EXPECT_EQ(machine.state, OverlayState::Closing);
    EXPECT_TRUE(machine.releasedInside);
    const uint64_t began = machine.stateTick;
    tickAt(began + 4999);
    EXPECT_EQ(machine.state, OverlayState::Closing);
    tickAt(began + 5000);
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_FALSE(machine.releasedInside);
    EXPECT_EQ(desk.lastLog(), L"menu closed");
}

// Escape from either the probe or the menu enters Closing at clock 1100 but changes nothing on
// screen yet. The hide comes on the first tick at or after 1250, which is 1100 + 150. The log line
// depends on whether the menu was ever shown.
TEST_F(PickerTest, EscapeClosesAfter150Ms)
{
    for (bool inMenu : {false, true}) {
        FakeDesk d;
        PickerMachine m(d);
        m.shiftTap();
        if (inMenu) m.dragEnter(photo, 7, d.cursorAt);
        d.clock = 1100;
        m.cancel();
        EXPECT_EQ(m.state, OverlayState::Closing);
        EXPECT_EQ(m.stateTick, 1100u);
        EXPECT_TRUE(d.visible); // nothing happens until the timer
        d.clock = 1249;
        m.timerTick();
        EXPECT_TRUE(d.visible);
        d.clock = 1250;
        m.timerTick();
        EXPECT_FALSE(d.visible);
        EXPECT_EQ(d.lastLog(), inMenu ? L"menu closed" : L"menu not shown (no supported single-file drag detected)");
    }
    // Idle and Closing ignore it.
    machine.cancel();
    EXPECT_EQ(machine.state, OverlayState::Idle);
}

// The inactivity count runs from the last DragOver at 20000. The menu survives the tick at 29999
// and closes at 30000, exactly ten seconds later.
TEST_F(PickerTest, AMenuWithoutDragActivityForTenSecondsUnderTheCursorCloses)
{
    openMenu();
    desk.cursorAt = slotCentre(0);
    desk.clock = 20000;
    machine.dragOver(desk.cursorAt, 7); // restarts the count
    tickAt(20000 + 9999);
    EXPECT_EQ(machine.state, OverlayState::Menu);
    tickAt(20000 + 10000);
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_EQ(desk.lastLog(), L"menu closed");
}

// With the cursor away from the menu and the button held, no timeout applies, even after a minute.
TEST_F(PickerTest, AMenuAwayFromTheCursorWaitsForTheDragAsLongAsTheButtonIsHeld)
{
    openMenu();
    desk.cursorAt = {5, 5};
    tickAt(desk.clock + 60000);
    EXPECT_EQ(machine.state, OverlayState::Menu);
}

// Nine targets fit on one page, so there is nothing to page through and a tap over the menu closes
// it.
TEST_F(PickerTest, ShiftTapOverAMenuOfNineOrFewerClosesItAndOutsideRestartsTheProbe)
{
    openMenu(manyTargets(9));
    desk.cursorAt = slotCentre(0);
    machine.shiftTap();
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_FALSE(desk.visible);
    EXPECT_EQ(desk.lastLog(), L"menu closed");

    // A tap beside the menu restarts the probe at 3000 with its first nudge due at 3020. It drops
    // the shown targets and places a new probe under the cursor; with the cursor at x 100, 100 −
    // 258 is negative, so the left edge ends at 0.
    FakeDesk d;
    PickerMachine m(d);
    m.shiftTap();
    m.dragEnter(photo, 7, d.cursorAt);
    d.cursorAt = {100, 900};
    d.clock = 3000;
    m.shiftTap();
    EXPECT_EQ(m.state, OverlayState::Probe);
    EXPECT_EQ(m.stateTick, 3000u);
    EXPECT_EQ(m.nextNudgeTick, 3020u);
    EXPECT_FALSE(m.menuShown);
    EXPECT_TRUE(m.view.targets.empty());
    EXPECT_EQ(m.windowRect.left, 0);
}

// Twelve targets split into page 0 with 8 tiles plus More (tileCount 9) and page 1 with 4 tiles
// plus More (tileCount 5). Taps move through the pages cyclically, starting a slide from 0 with
// direction 1 and clearing the hover.
TEST_F(PickerTest, ShiftTapOverAMenuOfTwelveTurnsItsPagesCyclically)
{
    openMenu(manyTargets(12));
    desk.cursorAt = slotCentre(3);
    machine.dragOver(desk.cursorAt, 7);
    machine.shiftTap();
    EXPECT_EQ(desk.lastLog(), L"page 2 of 2");
    EXPECT_EQ(machine.state, OverlayState::Menu);
    EXPECT_EQ(machine.view.page, 1);
    EXPECT_EQ(machine.view.previousPage, 0);
    EXPECT_FLOAT_EQ(machine.view.pageSlide, 0);
    EXPECT_EQ(machine.view.slideDirection, 1);
    EXPECT_EQ(machine.view.hoveredSlot, -1);
    EXPECT_EQ(machine.layout.tileCount, 5); // four tiles and More
    // During the slide nothing can be hovered or dropped.
    EXPECT_EQ(machine.dragOver(slotCentre(0), 7), dropEffectNone);
    machine.shiftTap();
    EXPECT_EQ(desk.lastLog(), L"page 1 of 2");
    EXPECT_EQ(machine.view.page, 0);
    EXPECT_EQ(machine.layout.tileCount, 9);
}

// The pop-in begins at the DragEnter at 2000. appear is 0.5 at 2120 and reaches 1 at 2240, which
// makes the pop-in 240 ms long. A later tick on which nothing changes causes no paint.
TEST_F(PickerTest, PopInFollowsTheClock)
{
    machine.shiftTap();
    desk.clock = 2000;
    machine.dragEnter(photo, 7, desk.cursorAt);
    tickAt(2120);
    EXPECT_FLOAT_EQ(machine.view.appear, 0.5f);
    tickAt(2239);
    EXPECT_LT(machine.view.appear, 1);
    tickAt(2240);
    EXPECT_FLOAT_EQ(machine.view.appear, 1);
    // A frame on which nothing moved paints nothing.
    const int paints = desk.paints;
    tickAt(2255);
    EXPECT_EQ(desk.paints, paints);
}

// The slide lasts 280 ms from the tap: pageSlide is 0.5 at 140 ms and 1 at 280 ms.
TEST_F(PickerTest, PageSlideFollowsTheClock)
{
    openMenu(manyTargets(20));
    desk.cursorAt = slotCentre(0);
    const uint64_t tap = desk.clock;
    machine.shiftTap();
    tickAt(tap + 140);
    EXPECT_FLOAT_EQ(machine.view.pageSlide, 0.5f);
    tickAt(tap + 280);
    EXPECT_FLOAT_EQ(machine.view.pageSlide, 1);
}

// The wash moves 9 units per second. After 50 ms it is at 0.45. A 250 ms gap counts as 0.1 s,
// which would add 0.9 and take it to 1.35, so it stops at 1. Fifty ms after leaving the tile it
// falls back to 1 − 0.45 = 0.55.
TEST_F(PickerTest, HoverWashesMoveNineUnitsASecondWithTheFirstFrameAt16Ms)
{
    openMenu();
    const uint64_t t = desk.clock;
    machine.dragOver(slotCentre(1), 7);
    tickAt(t + 50);
    EXPECT_NEAR(machine.view.hover[1], 0.45f, 1e-5);
    tickAt(t + 300); // a long gap counts as 0.1 s at most
    EXPECT_NEAR(machine.view.hover[1], 1.0f, 1e-5);
    machine.dragOver(headerPoint(), 7);
    tickAt(t + 350);
    EXPECT_NEAR(machine.view.hover[1], 0.55f, 1e-5);
}

// Dwelling on More fills moreDwell over 600 ms, so it is 0.5 at 300 ms and the page turns at 600
// ms. Turning the page resets the dwell and the hover. After the 280 ms slide, More is slot 4 on
// the last page and leads back to page 0.
TEST_F(PickerTest, DwellingOnMoreTurnsThePageAfter600Ms)
{
    openMenu(manyTargets(12));
    const uint64_t t = desk.clock;
    machine.dragOver(slotCentre(8), 7); // More on the first page
    EXPECT_EQ(machine.hoverTick, t);
    tickAt(t + 300);
    EXPECT_FLOAT_EQ(machine.view.moreDwell, 0.5f);
    tickAt(t + 599);
    EXPECT_EQ(machine.view.page, 0);
    tickAt(t + 600);
    EXPECT_EQ(machine.view.page, 1);
    EXPECT_EQ(desk.lastLog(), L"page 2 of 2");
    EXPECT_EQ(machine.view.moreDwell, 0);
    EXPECT_EQ(machine.view.hoveredSlot, -1);
    // During the slide the dwell doesn't run; afterwards More (slot 4 on the last page) leads back.
    tickAt(t + 600 + 280);
    const uint64_t t2 = desk.clock;
    machine.dragOver(slotCentre(4), 7);
    tickAt(t2 + 600);
    EXPECT_EQ(machine.view.page, 0);
    EXPECT_EQ(desk.lastLog(), L"page 1 of 2");
}

// Moving off More zeroes the dwell on the next tick, and that change triggers a paint.
TEST_F(PickerTest, LeavingMoreResetsTheDwell)
{
    openMenu(manyTargets(12));
    const uint64_t t = desk.clock;
    machine.dragOver(slotCentre(8), 7);
    tickAt(t + 300);
    machine.dragOver(slotCentre(0), 7);
    const int paints = desk.paints;
    tickAt(t + 315);
    EXPECT_EQ(machine.view.moreDwell, 0);
    EXPECT_GT(desk.paints, paints);
}
