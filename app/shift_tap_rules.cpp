#include "app/shift_tap_rules.h"

#include "core/paths.h"

namespace kestrove {
namespace {

enum class Side { none, left, right };

// Shift events with the E0 prefix are the fake Shifts that some keyboards send around
// navigation keys; they are no press of the user's.
Side sideOf(const RawKey& key)
{
    const bool e0 = (key.flags & rawkey::flagE0) != 0;
    if (key.vkey == rawkey::vkShift || key.vkey == rawkey::vkLeftShift) {
        if (e0) return Side::none;
        return key.makeCode == rawkey::rightShiftScanCode ? Side::right : Side::left;
    }
    if (key.vkey == rawkey::vkRightShift) return e0 ? Side::none : Side::right;
    return Side::none;
}

bool isShiftKey(const RawKey& key)
{
    return key.vkey == rawkey::vkShift || key.vkey == rawkey::vkLeftShift || key.vkey == rawkey::vkRightShift;
}

// ASCII case folding only, as the C locale compares file names.
bool sameNameIgnoringCase(const std::wstring& a, const wchar_t* b)
{
    const std::wstring lower(b);
    if (a.size() != lower.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t c = a[i];
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != lower[i]) return false;
    }
    return true;
}

// Only the first press of either Shift while neither is held is a tap: auto-repeat
// arrives as further presses, and a second Shift is someone typing capitals.
bool recordShift(ShiftKeys& keys, Side side, bool press)
{
    if (side == Side::left) {
        const bool tap = !keys.leftShiftDown && press && !keys.rightShiftDown;
        keys.leftShiftDown = press;
        return tap;
    }
    if (keys.leftShiftDown) {
        keys.rightShiftDown = press;
        return false;
    }
    const bool wasDown = keys.rightShiftDown;
    keys.rightShiftDown = press;
    return press && !wasDown;
}

ShiftTapDecision acceptTap(ShiftTapFacts& facts)
{
    if (facts.paused() || !facts.primaryButtonDown()) return {};
    for (uint16_t modifier : {rawkey::vkControl, rawkey::vkMenu, rawkey::vkLeftWin, rawkey::vkRightWin}) {
        if (facts.keyDown(modifier)) return {ShiftTapAction::none, L"Shift ignored: another modifier is held"};
    }
    // The drag loop runs in the drag source's process, which holds the foreground;
    // only Explorer's drags carry files the picker can take.
    const std::wstring name = fileNameOf(facts.foregroundProcessPath());
    if (sameNameIgnoringCase(name, L"explorer.exe")) {
        return {ShiftTapAction::tap, L"Shift tapped while mouse button held in Explorer"};
    }
    return {ShiftTapAction::none,
            L"Shift ignored: drag source is " + (name.empty() ? std::wstring(L"unknown") : name) +
                L", not explorer.exe"};
}

} // namespace

ShiftTapDecision decideShiftTap(ShiftKeys& keys, const RawKey& key, ShiftTapFacts& facts)
{
    if (key.type != rawkey::typeKeyboard) return {};
    const bool press = (key.flags & rawkey::flagBreak) == 0;
    if (!isShiftKey(key)) {
        // A Shift release can go unreported (focus changes, secure desktop); any other
        // key brings the flags back in line with the keyboard, so Shift works again.
        if (!facts.keyDown(rawkey::vkRightShift)) keys.rightShiftDown = false;
        if (!facts.keyDown(rawkey::vkLeftShift)) keys.leftShiftDown = false;
        if (key.vkey == rawkey::vkEscape && press && facts.pickerActive()) return {ShiftTapAction::cancel, {}};
        return {};
    }
    const Side side = sideOf(key);
    if (side == Side::none) return {};
    if (!recordShift(keys, side, press)) return {};
    return acceptTap(facts);
}

} // namespace kestrove
