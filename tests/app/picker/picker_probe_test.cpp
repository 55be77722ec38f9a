// The probe: shown under the cursor by a Shift tap, nudging the cursor until DragEnter, and
// giving up when nothing comes.
#include "picker_test_fixture.h"

using namespace kestrove;
using namespace kestrove::testing;

TEST_F(PickerTest, ShiftTapShowsTheProbeUnderTheCursorAndStartsTheTimer)
{
    machine.shiftTap();
    EXPECT_EQ(machine.state, OverlayState::Probe);
    EXPECT_EQ(machine.stateTick, 1000u);
    EXPECT_EQ(machine.lastDragTick, 1000u);
    EXPECT_EQ(machine.nextNudgeTick, 1020u);
    EXPECT_TRUE(desk.visible);
    EXPECT_TRUE(desk.timerRunning);
    // Scale 1: 516 × 224, the header's middle (28 + 14 down) at the cursor.
    EXPECT_EQ(machine.windowRect.left, 960 - 258);
    EXPECT_EQ(machine.windowRect.top, 500 - 42);
    EXPECT_EQ(machine.windowRect.right - machine.windowRect.left, 516);
    EXPECT_EQ(machine.windowRect.bottom - machine.windowRect.top, 224);
    EXPECT_FLOAT_EQ(machine.view.originX, 258);
    EXPECT_FLOAT_EQ(machine.view.originY, 42);
    EXPECT_FALSE(machine.menuShown);
    EXPECT_TRUE(machine.isActive());
}

TEST_F(PickerTest, NudgesComeOnTheFirstTickAfter20MsThenEvery60MsOutAndBack)
{
    machine.shiftTap();
    std::vector<uint64_t> nudgeTimes;
    while (desk.clock < 1400) {
        size_t before = desk.cursorMoves.size();
        desk.clock += 15;
        machine.timerTick();
        if (desk.cursorMoves.size() != before) nudgeTimes.push_back(desk.clock - 1000);
    }
    // Ticks at 15, 30, 45, ...: the first at least 20 ms after the tap, then at least 60 ms
    // after the previous nudge.
    EXPECT_EQ(nudgeTimes, (std::vector<uint64_t>{30, 90, 150, 210, 270, 330, 390}));
    ASSERT_GE(desk.cursorMoves.size(), 4u);
    EXPECT_EQ(desk.cursorMoves[0].x, 959); // one pixel left
    EXPECT_EQ(desk.cursorMoves[1].x, 960); // and back
    EXPECT_EQ(desk.cursorMoves[2].x, 959);
    EXPECT_EQ(desk.cursorMoves[3].x, 960);
    for (const ScreenPoint& p : desk.cursorMoves) EXPECT_EQ(p.y, 500);
    EXPECT_EQ(machine.nudgeCount, 7);
}

TEST_F(PickerTest, NudgeGoesRightWhenTheCursorIsAtTheProbesLeftEdge)
{
    // Pushed against the left edge of the screen, the probe's left edge is at the cursor.
    for (int32_t x : {0, 1}) {
        FakeDesk edgeDesk;
        edgeDesk.cursorAt = {x, 500};
        PickerMachine edge(edgeDesk);
        edge.shiftTap();
        ASSERT_EQ(edge.windowRect.left, 0);
        edgeDesk.clock = 1020;
        edge.timerTick();
        edgeDesk.clock = 1080;
        edge.timerTick();
        ASSERT_EQ(edgeDesk.cursorMoves.size(), 2u) << x;
        EXPECT_EQ(edgeDesk.cursorMoves[0].x, x + 1);
        EXPECT_EQ(edgeDesk.cursorMoves[1].x, x);
        EXPECT_EQ(edge.lastNudgeDir, -1);
    }
    // Two pixels in, it goes left as usual.
    FakeDesk inside;
    inside.cursorAt = {2, 500};
    PickerMachine machine2(inside);
    machine2.shiftTap();
    inside.clock = 1020;
    machine2.timerTick();
    ASSERT_EQ(inside.cursorMoves.size(), 1u);
    EXPECT_EQ(inside.cursorMoves[0].x, 1);
}

TEST_F(PickerTest, ProbeGivesUpAfter1500MsWithItsLogLine)
{
    machine.shiftTap();
    tickAt(2499); // 1499 ms after the tap: still waiting
    EXPECT_EQ(machine.state, OverlayState::Probe);
    EXPECT_TRUE(desk.visible);
    tickAt(2500);
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_FALSE(desk.visible);
    EXPECT_FALSE(desk.timerRunning);
    EXPECT_EQ(desk.logLines, std::vector<std::wstring>{L"menu not shown (no supported single-file drag detected)"});
    EXPECT_FALSE(machine.isActive());
}

TEST_F(PickerTest, ReleasingTheButtonDuringTheProbeHidesItOnTheNextTick)
{
    machine.shiftTap();
    ticksUntil(1100);
    desk.buttonDown = false;
    const size_t moves = desk.cursorMoves.size();
    tickAt(desk.clock + 15);
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_FALSE(desk.visible);
    EXPECT_EQ(desk.cursorMoves.size(), moves); // no nudge on the way out
    EXPECT_EQ(desk.lastLog(), L"menu not shown (no supported single-file drag detected)");
}

TEST_F(PickerTest, ProbeFollowsACursorThatLeftIt)
{
    machine.shiftTap();
    desk.cursorAt = {300, 300};
    tickAt(1015); // before the first nudge: the probe moves instead
    EXPECT_EQ(machine.windowRect.left, 300 - 258);
    EXPECT_EQ(machine.windowRect.top, 300 - 42);
    EXPECT_EQ(desk.probesPresented, 2);
    tickAt(1016); // the cursor is inside now: nothing moves
    EXPECT_EQ(desk.probesPresented, 2);
}

TEST_F(PickerTest, ShiftTapDuringTheProbeChangesNothing)
{
    machine.shiftTap();
    tickAt(1030);
    const uint64_t stateTick = machine.stateTick;
    desk.clock = 1040;
    machine.shiftTap();
    EXPECT_EQ(machine.state, OverlayState::Probe);
    EXPECT_EQ(machine.stateTick, stateTick);
    EXPECT_EQ(machine.nudgeCount, 1);
    EXPECT_EQ(desk.probesPresented, 1);
}

TEST_F(PickerTest, MenuShownLineCountsNudgesWithItsPlural)
{
    struct Case {
        int ticks;
        const wchar_t* line;
    };
    // Each tick below is a nudge (the clock jumps a minute between them).
    for (const Case& c : {Case{0, L"menu shown (after 0 nudges, 3 formats)"},
                          Case{1, L"menu shown (after 1 nudge, 3 formats)"},
                          Case{2, L"menu shown (after 2 nudges, 3 formats)"}}) {
        FakeDesk d;
        PickerMachine m(d);
        m.shiftTap();
        for (int i = 0; i < c.ticks; ++i) {
            d.clock += 60;
            m.timerTick();
        }
        m.dragEnter(photo, 7, d.cursorAt);
        ASSERT_GE(d.logLines.size(), 2u);
        EXPECT_EQ(d.logLines[0], L"DragEnter: photo.png (allowed effects 7)");
        EXPECT_EQ(d.logLines[1], c.line);
        EXPECT_EQ(d.thumbnailRequests, 1);
        EXPECT_TRUE(m.menuShown);
        EXPECT_FLOAT_EQ(m.view.appear, 0);
    }
}

TEST_F(PickerTest, TheMenuShowsInThePlaceOfTheProbe)
{
    machine.shiftTap();
    const ScreenRect probe = machine.windowRect;
    machine.dragEnter(photo, 7, desk.cursorAt);
    EXPECT_EQ(machine.windowRect.left, probe.left);
    EXPECT_EQ(machine.windowRect.top, probe.top);
    EXPECT_EQ(machine.layout.tileCount, 3);
    EXPECT_EQ(machine.view.targets.size(), 3u);
    EXPECT_EQ(machine.view.fileName, L"photo.png");
    EXPECT_EQ(desk.paints, 1);
}
