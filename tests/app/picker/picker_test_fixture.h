#pragma once
// A picker state machine on a fake desk, with helpers to reach its states.
#include <gtest/gtest.h>

#include "app/picker/picker_machine.h"
#include "fake_desk.h"

namespace kestrove::testing {

inline std::vector<Target> manyTargets(int count)
{
    std::vector<Target> targets;
    for (int i = 0; i < count; ++i) targets.push_back({Format::png, false, i});
    return targets;
}

class PickerTest : public ::testing::Test {
protected:
    FakeDesk desk;
    PickerMachine machine{desk};
    const std::wstring photo = L"C:\\Pictures\\photo.png";

    // The 15 ms timer, run until the clock reaches the given time (inclusive).
    void ticksUntil(uint64_t time)
    {
        while (desk.clock + 15 <= time) {
            desk.clock += 15;
            machine.timerTick();
        }
    }
    void tickAt(uint64_t time)
    {
        desk.clock = time;
        machine.timerTick();
    }
    // Shift tap, then the drag loop's DragEnter at the cursor.
    void openMenu(std::vector<Target> targets = {{Format::png}, {Format::webp}, {Format::avif}})
    {
        desk.targets = std::move(targets);
        machine.shiftTap();
        machine.dragEnter(photo, 7, desk.cursorAt);
        ASSERT_EQ(machine.state, OverlayState::Menu);
        // Let the pop-in finish.
        desk.clock += 300;
        machine.timerTick();
    }
    // The middle of a slot of the shown page, in screen pixels.
    ScreenPoint slotCentre(int32_t slot) const
    {
        const int32_t k = slotCount(machine.view.targets.size(), machine.view.page);
        const TileRect r = slotRect(machine.layout, machine.openedUpward, k, slot);
        return {machine.windowRect.left + r.x + r.width / 2, machine.windowRect.top + r.y + r.height / 2};
    }
    // The header band's middle: over the menu but on no tile.
    ScreenPoint headerPoint() const
    {
        return {machine.windowRect.left + 40, machine.openedUpward ? machine.windowRect.bottom - 42
                                                                    : machine.windowRect.top + 42};
    }
};

} // namespace kestrove::testing
