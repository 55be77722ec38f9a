// Drops: on a tile the file goes to the callback after the menu is gone; anywhere else
// nothing is converted.
#include "picker_test_fixture.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// The effect that chooseDrop picked, and the desk's latest log line at the end of the drop.
struct DropOutcome {
    uint32_t effect;
    std::wstring line;
};

} // namespace

// Fixture for drop tests. It adds a helper that runs both halves of a drop the way the drag loop
// would call them.
class PickerDropTest : public PickerTest {
protected:
    // Runs chooseDrop, then finishDrop with the effect that chooseDrop chose. dropInProgress must
    // be set between the two calls and cleared after them. By default the drop allows effects 7
    // and carries a single PNG path.
    DropOutcome drop(ScreenPoint at, uint32_t allowed = 7, const std::wstring& fresh = L"C:\\Pictures\\photo.png")
    {
        const DropChoice choice = machine.chooseDrop(at, allowed, fresh);
        EXPECT_TRUE(machine.dropInProgress);
        machine.finishDrop(choice, choice.effect, fresh, at);
        EXPECT_FALSE(machine.dropInProgress);
        // The log is read only when it has lines, because lastLog is not called on an empty log.
        return {choice.effect, desk.logLines.empty() ? L"" : desk.lastLog()};
    }
};

// Two targets are used, with WebP first, so the case's target sits in slot 1. The drop lands 3
// pixels inside that slot's top-left corner, which checks that a point near the tile's edge still
// counts as on the tile.
TEST_F(PickerDropTest, DropOnATileLogsItsCaptionHidesAndThenHandsTheFileOn)
{
    struct Case {
        Target target;
        const wchar_t* line;
    };
    const Case cases[] = {
        {{Format::png}, L"Drop: on PNG Lossless tile"},
        {{Format::png, false, 50}, L"Drop: on 50% Resize tile"},
        {{Format::jpg, true, 0}, L"Drop: on JPG Smaller 70% tile"},
    };
    // Each case gets its own desk and machine, so the logs, journal and deliveries of one case
    // cannot leak into the next.
    for (const Case& c : cases) {
        FakeDesk d;
        d.targets = {{Format::webp}, c.target};
        PickerMachine m(d);
        m.shiftTap();
        m.dragEnter(photo, 7, d.cursorAt);
        // k is 2 because both targets fit on the single page.
        const TileRect r = slotRect(m.layout, m.openedUpward, 2, 1);
        const ScreenPoint at{m.windowRect.left + r.x + 3, m.windowRect.top + r.y + 3};
        // The journal is cleared after opening the menu, so only the drop's own entries are
        // compared below.
        d.journal.clear();
        const DropChoice choice = m.chooseDrop(at, 7, photo);
        EXPECT_EQ(choice.effect, dropEffectCopy);
        EXPECT_EQ(choice.tile, 1);
        m.finishDrop(choice, choice.effect, photo, at);
        ASSERT_GE(d.logLines.size(), 2u);
        EXPECT_EQ(d.logLines[d.logLines.size() - 2], c.line);
        EXPECT_EQ(d.lastLog(), L"menu closed");
        // The caption is logged, then the window is hidden, then "menu closed" is logged, and only
        // after that is the file delivered. The callback therefore never runs while the menu is
        // still on screen.
        EXPECT_EQ(d.journal, (std::vector<std::string>{"log", "hide", "log", "deliver"}));
        ASSERT_EQ(d.delivered.size(), 1u);
        EXPECT_EQ(d.delivered[0].path, photo);
        EXPECT_EQ(d.delivered[0].target.format, c.target.format);
        EXPECT_EQ(d.delivered[0].target.resizePercent, c.target.resizePercent);
        EXPECT_EQ(d.delivered[0].target.smallerJpg, c.target.smallerJpg);
        // The point handed to the callback is the drop point itself.
        EXPECT_EQ(d.delivered[0].point.x, at.x);
        EXPECT_EQ(d.delivered[0].point.y, at.y);
        EXPECT_EQ(m.state, OverlayState::Idle);
        EXPECT_FALSE(d.visible);
    }
}

TEST_F(PickerDropTest, DropsThatConvertNothing)
{
    // With twelve targets, page 0 holds eight tiles and More in slot 8.
    openMenu(manyTargets(12));
    // On More.
    DropOutcome outcome = drop(slotCentre(8));
    EXPECT_EQ(outcome.effect, dropEffectNone);
    EXPECT_EQ(desk.logLines[desk.logLines.size() - 2], L"Drop: not on a tile");
    EXPECT_EQ(desk.lastLog(), L"menu closed");
    EXPECT_FALSE(desk.visible);
    EXPECT_EQ(machine.state, OverlayState::Idle);

    // Without copy permission, with data that no longer holds a file, on the header, during a slide.
    for (int variant = 0; variant < 4; ++variant) {
        FakeDesk d;
        d.targets = manyTargets(12);
        PickerMachine m(d);
        m.shiftTap();
        m.dragEnter(photo, 7, d.cursorAt);
        // The 300 ms tick lets the pop-in finish, as openMenu does, before the tile is aimed at.
        d.clock += 300;
        m.timerTick();
        const int32_t k = slotCount(12, 0);
        const TileRect r = slotRect(m.layout, m.openedUpward, k, 0);
        ScreenPoint at{m.windowRect.left + r.x + 5, m.windowRect.top + r.y + 5};
        uint32_t allowed = 7;
        std::wstring fresh = photo;
        // Allowed effects 2 leave out the copy bit that a tile needs.
        if (variant == 0) allowed = 2;
        // An empty path stands for drag data that no longer holds a single file.
        if (variant == 1) fresh.clear();
        // Forty pixels from the left and 42 down from the top is the header band, as headerPoint
        // gives for a menu opened downward.
        if (variant == 2) at = {m.windowRect.left + 40, m.windowRect.top + 42};
        if (variant == 3) {
            // The cursor is put over the menu first. With twelve targets the tap then turns the
            // page instead of restarting the probe, and the drop lands while the slide runs.
            d.cursorAt = at;
            m.shiftTap(); // turns the page; its slide is running
        }
        const DropChoice choice = m.chooseDrop(at, allowed, fresh);
        m.finishDrop(choice, choice.effect, fresh, at);
        // Streaming the variant number identifies which spoiled input failed.
        EXPECT_EQ(choice.effect, dropEffectNone) << variant;
        EXPECT_TRUE(d.delivered.empty()) << variant;
        EXPECT_EQ(d.logLines[d.logLines.size() - 2], L"Drop: not on a tile") << variant;
        EXPECT_EQ(m.state, OverlayState::Idle) << variant;
    }
}

// finishDrop takes the final effect separately from the choice. Even though chooseDrop aimed at
// tile 0, a final effect of none delivers nothing and is logged as "not on a tile".
TEST_F(PickerDropTest, TheHelperMayRefuseTheDrop)
{
    openMenu();
    const ScreenPoint at = slotCentre(0);
    const DropChoice choice = machine.chooseDrop(at, 7, photo);
    machine.finishDrop(choice, dropEffectNone, photo, at);
    EXPECT_TRUE(desk.delivered.empty());
    EXPECT_EQ(desk.logLines[desk.logLines.size() - 2], L"Drop: not on a tile");
}

// While Idle no window is shown, so the drop writes one log line and makes no hide or deliver
// entry.
TEST_F(PickerDropTest, DropWhileIdleOnlyLogs)
{
    const DropOutcome outcome = drop({10, 10});
    EXPECT_EQ(outcome.effect, dropEffectNone);
    EXPECT_EQ(desk.logLines, std::vector<std::wstring>{L"Drop: not on a tile"});
    EXPECT_TRUE(desk.journal == std::vector<std::string>{"log"});
}

// Releasing the button over slot 2 moves the menu to Closing. A drop that still arrives then
// delivers slot 2's target, which is AVIF, the third default target, and ends Closing at once.
TEST_F(PickerDropTest, DropEndsClosingAtOnce)
{
    openMenu();
    const ScreenPoint at = slotCentre(2);
    desk.cursorAt = at;
    desk.buttonDown = false;
    tickAt(desk.clock + 15);
    ASSERT_EQ(machine.state, OverlayState::Closing);
    drop(at);
    EXPECT_EQ(machine.state, OverlayState::Idle);
    EXPECT_EQ(desk.delivered.size(), 1u);
    EXPECT_EQ(desk.delivered[0].target.format, Format::avif);
}

// chooseDrop sets dropInProgress. While it is set, a tick with the button up does not start
// Closing, and a Shift tap over a twelve-target menu neither closes it nor turns its page. The
// pending drop then still delivers.
TEST_F(PickerDropTest, WhileADropIsHandledTicksAndShiftTapsChangeNothing)
{
    openMenu(manyTargets(12));
    desk.cursorAt = slotCentre(0);
    const DropChoice choice = machine.chooseDrop(desk.cursorAt, 7, photo);
    desk.buttonDown = false;
    tickAt(desk.clock + 15);
    machine.shiftTap();
    EXPECT_EQ(machine.state, OverlayState::Menu);
    EXPECT_EQ(machine.view.page, 0);
    machine.finishDrop(choice, choice.effect, photo, desk.cursorAt);
    EXPECT_EQ(desk.delivered.size(), 1u);
}
