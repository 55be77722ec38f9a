/*
 * Tests decideShiftTap, which takes one raw input record, the Shift-held flags kept between calls
 * and a facts interface it queries, and returns an action and a log line. FakeFacts answers from a
 * fixed World and records every question in the order asked, so the tests can check both the
 * decision and which facts were consulted. Each case first replays its earlier events with
 * Explorer in front and nothing held, then judges one event against its own World and compares the
 * action, the log line and the left and right Shift flags that result.
 */
#include "app/shift_tap_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace kestrove;
using namespace kestrove::rawkey;

namespace {

// The defaults describe an accepted tap: not paused, primary button down, no key held, Explorer in
// front and no picker.
struct World {
    bool paused = false;
    bool buttonDown = true;
    std::vector<uint16_t> keysDown; // at the moment of the event
    std::wstring foreground = L"C:\\windows\\explorer.exe";
    bool pickerActive = false;
};

class FakeFacts final : public ShiftTapFacts {
public:
    // The World is held by value in world_, so the caller's World may change or go away
    // afterwards.
    explicit FakeFacts(const World& world) : world_(world) {}
    // Each answer first appends its name and a space to asked; the comma operator makes the note
    // before the value is returned.
    bool paused() override { return note(L"paused"), world_.paused; }
    bool primaryButtonDown() override { return note(L"button"), world_.buttonDown; }
    bool keyDown(uint16_t vk) override
    {
        // Key questions are noted with the decimal virtual-key code, as in key17.
        note(L"key" + std::to_wstring(vk));
        return std::find(world_.keysDown.begin(), world_.keysDown.end(), vk) != world_.keysDown.end();
    }
    std::wstring foregroundProcessPath() override { return note(L"foreground"), world_.foreground; }
    bool pickerActive() override { return note(L"picker"), world_.pickerActive; }
    std::wstring asked;

private:
    void note(const std::wstring& what) { asked += what + L" "; }
    const World world_;
};

// 0x2A and 0x36 are the left and right Shift scan codes; the cases show that the side comes from
// the scan code, not the virtual key.
constexpr uint16_t leftScan = 0x2A, rightScan = 0x36;
const RawKey leftDown{typeKeyboard, leftScan, 0, vkShift};
const RawKey leftUp{typeKeyboard, leftScan, flagBreak, vkShift};
const RawKey rightDown{typeKeyboard, rightScan, 0, vkShift};
const RawKey rightUp{typeKeyboard, rightScan, flagBreak, vkShift};
const RawKey letterA{typeKeyboard, 0x1E, 0, 0x41};
const RawKey escapeDown{typeKeyboard, 0x01, 0, vkEscape};
const RawKey escapeUp{typeKeyboard, 0x01, flagBreak, vkEscape};

const wchar_t* const tapped = L"Shift tapped while mouse button held in Explorer";

struct Case {
    const char* name;
    std::vector<RawKey> before; // earlier events, with Explorer in front and nothing else held
    RawKey event;
    World world;
    ShiftTapAction action;
    const wchar_t* log;
    // The left and right Shift flags expected after the event.
    ShiftKeys after;
};

} // namespace

TEST(ShiftTap, RawInputRecords)
{
    // This default World is also the one the setup replay uses.
    const World explorer;
    World paused; paused.paused = true;
    World buttonUp; buttonUp.buttonDown = false;
    World ctrl; ctrl.keysDown = {vkControl};
    World alt; alt.keysDown = {vkMenu};
    World leftWin; leftWin.keysDown = {vkLeftWin};
    World rightWin; rightWin.keysDown = {vkRightWin};
    // Only the file name of the foreground path appears in the log and is compared,
    // case-insensitively, and an empty path is logged as unknown.
    World notepad; notepad.foreground = L"C:\\Program Files\\Tools\\notepad++.exe";
    World unknown; unknown.foreground = L"";
    World upperCase; upperCase.foreground = L"C:\\WINDOWS\\EXPLORER.EXE";
    World leftStillHeld; leftStillHeld.keysDown = {vkLeftShift};
    // Escape cancels only on its press and only while the picker is active, and a record whose
    // type is not keyboard is ignored even when it carries Shift's codes.
    World pickerShown; pickerShown.pickerActive = true;

    // A press on a side already held, or on one side while the other is held, is not a tap; only a
    // press with both sides up taps. The flags are set even when the tap is refused, as the
    // modifier, button-up and paused cases show, and E0-flagged records change neither flags nor
    // action. Button up and paused refuse silently, while a held modifier or another foreground
    // program is logged.
    const Case cases[] = {
        {"left Shift", {}, leftDown, explorer, ShiftTapAction::tap, tapped, {true, false}},
        {"right Shift by its scan code", {}, rightDown, explorer, ShiftTapAction::tap, tapped, {false, true}},
        {"VK_LSHIFT", {}, {typeKeyboard, leftScan, 0, vkLeftShift}, explorer, ShiftTapAction::tap, tapped,
         {true, false}},
        {"VK_LSHIFT with the right scan code", {}, {typeKeyboard, rightScan, 0, vkLeftShift}, explorer,
         ShiftTapAction::tap, tapped, {false, true}},
        {"VK_RSHIFT", {}, {typeKeyboard, rightScan, 0, vkRightShift}, explorer, ShiftTapAction::tap, tapped,
         {false, true}},
        {"E0 Shift changes nothing", {}, {typeKeyboard, leftScan, flagE0, vkShift}, explorer, ShiftTapAction::none,
         L"", {false, false}},
        {"E0 right Shift changes nothing", {}, {typeKeyboard, rightScan, flagE0, vkRightShift}, explorer,
         ShiftTapAction::none, L"", {false, false}},
        {"E0 release leaves the held flag", {leftDown}, {typeKeyboard, leftScan, flagE0 | flagBreak, vkShift},
         explorer, ShiftTapAction::none, L"", {true, false}},
        {"auto-repeat", {leftDown}, leftDown, explorer, ShiftTapAction::none, L"", {true, false}},
        {"right auto-repeat", {rightDown}, rightDown, explorer, ShiftTapAction::none, L"", {false, true}},
        {"release", {leftDown}, leftUp, explorer, ShiftTapAction::none, L"", {false, false}},
        {"right while left held", {leftDown}, rightDown, explorer, ShiftTapAction::none, L"", {true, true}},
        {"left while right held", {rightDown}, leftDown, explorer, ShiftTapAction::none, L"", {true, true}},
        {"both released, then again", {leftDown, rightDown, rightUp, leftUp}, rightDown, explorer,
         ShiftTapAction::tap, tapped, {false, true}},
        {"lost release resynchronised by another key", {leftDown, letterA}, leftDown, explorer,
         ShiftTapAction::tap, tapped, {true, false}},
        {"another key while Shift is really held", {leftDown}, letterA, leftStillHeld, ShiftTapAction::none, L"",
         {true, false}},
        {"another key clears a Shift that is up", {leftDown, rightDown}, letterA, explorer, ShiftTapAction::none,
         L"", {false, false}},
        {"Ctrl held", {}, leftDown, ctrl, ShiftTapAction::none, L"Shift ignored: another modifier is held",
         {true, false}},
        {"Alt held", {}, rightDown, alt, ShiftTapAction::none, L"Shift ignored: another modifier is held",
         {false, true}},
        {"left Windows key held", {}, leftDown, leftWin, ShiftTapAction::none,
         L"Shift ignored: another modifier is held", {true, false}},
        {"right Windows key held", {}, leftDown, rightWin, ShiftTapAction::none,
         L"Shift ignored: another modifier is held", {true, false}},
        {"button up", {}, leftDown, buttonUp, ShiftTapAction::none, L"", {true, false}},
        {"paused", {}, leftDown, paused, ShiftTapAction::none, L"", {true, false}},
        {"another program's drag", {}, leftDown, notepad, ShiftTapAction::none,
         L"Shift ignored: drag source is notepad++.exe, not explorer.exe", {true, false}},
        {"unknown process", {}, leftDown, unknown, ShiftTapAction::none,
         L"Shift ignored: drag source is unknown, not explorer.exe", {true, false}},
        {"Explorer in capitals", {}, leftDown, upperCase, ShiftTapAction::tap, tapped, {true, false}},
        {"Escape over the picker", {}, escapeDown, pickerShown, ShiftTapAction::cancel, L"", {false, false}},
        {"Escape with no picker", {}, escapeDown, explorer, ShiftTapAction::none, L"", {false, false}},
        {"Escape released", {}, escapeUp, pickerShown, ShiftTapAction::none, L"", {false, false}},
        {"mouse record", {}, {0, leftScan, 0, vkShift}, explorer, ShiftTapAction::none, L"", {false, false}},
    };
    for (const Case& c : cases) {
        // ShiftKeys starts fresh for each case, so no flags leak from one case into the next.
        ShiftKeys keys;
        FakeFacts setup(explorer);
        // The replay uses separate facts, so its questions are not recorded; a non-Shift key asks
        // which Shifts are really down and clears the flag of any that is up, which is how the
        // lost-release case taps again.
        for (const RawKey& k : c.before) decideShiftTap(keys, k, setup);
        // The event itself is judged against the case's own World.
        FakeFacts facts(c.world);
        const ShiftTapDecision d = decideShiftTap(keys, c.event, facts);
        EXPECT_EQ(d.action, c.action) << c.name;
        EXPECT_EQ(d.logLine, c.log) << c.name;
        EXPECT_EQ(keys.leftShiftDown, c.after.leftShiftDown) << c.name;
        EXPECT_EQ(keys.rightShiftDown, c.after.rightShiftDown) << c.name;
    }
}

// The checks run in a fixed order and stop at the first that fails: a paused shortcut
// or a Shift typed without a drag never looks at other processes.
TEST(ShiftTap, AsksOnlyWhatItNeeds)
{
    struct Case { const char* name; World world; const wchar_t* asked; };
    World paused; paused.paused = true;
    World buttonUp; buttonUp.buttonDown = false;
    World alt; alt.keysDown = {vkMenu};
    // key17, key18, key91 and key92 are Ctrl, Alt and the left and right Windows keys in Windows'
    // virtual-key numbering, so the Alt case stops right after Alt and only an accepted tap asks
    // about the foreground program.
    const Case cases[] = {
        {"paused", paused, L"paused "},
        {"button up", buttonUp, L"paused button "},
        {"Alt held", alt, L"paused button key17 key18 "},
        {"accepted", World{}, L"paused button key17 key18 key91 key92 foreground "},
    };
    for (const Case& c : cases) {
        ShiftKeys keys;
        FakeFacts facts(c.world);
        decideShiftTap(keys, leftDown, facts);
        EXPECT_EQ(facts.asked, c.asked) << c.name;
    }
    ShiftKeys keys;
    FakeFacts facts(World{});
    // For Escape the Shift keys are asked about first, right (161) then left (160), before the
    // picker, and no pause, button or modifier check is made.
    decideShiftTap(keys, escapeDown, facts);
    EXPECT_EQ(facts.asked, L"key161 key160 picker ");
}
