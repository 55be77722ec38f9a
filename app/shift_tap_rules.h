#pragma once
// Whether one raw keyboard event is a Shift tap that should open the picker. Only the
// first press of a Shift key while neither Shift is held counts, and only during a drag
// out of Explorer; the facts about the rest of the system are asked through
// ShiftTapFacts, each only when the decision gets that far.
#include <cstdint>
#include <string>

namespace kestrove {

// The values of the raw-input record that matter (RAWINPUTHEADER and RAWKEYBOARD).
namespace rawkey {
constexpr uint32_t typeKeyboard = 1; // RIM_TYPEKEYBOARD
constexpr uint16_t flagBreak = 1;    // RI_KEY_BREAK: the key went up
constexpr uint16_t flagE0 = 2;       // RI_KEY_E0: an E0-prefixed scan code
constexpr uint16_t rightShiftScanCode = 0x36;
constexpr uint16_t vkShift = 0x10, vkLeftShift = 0xA0, vkRightShift = 0xA1;
constexpr uint16_t vkControl = 0x11, vkMenu = 0x12, vkLeftWin = 0x5B, vkRightWin = 0x5C;
constexpr uint16_t vkEscape = 0x1B;
} // namespace rawkey

struct RawKey {
    uint32_t type = rawkey::typeKeyboard;
    uint16_t makeCode = 0;
    uint16_t flags = 0;
    uint16_t vkey = 0;
};

class ShiftTapFacts {
public:
    virtual bool paused() = 0;
    virtual bool primaryButtonDown() = 0;
    // Whether the key is down at this moment (not as the event stream saw it).
    virtual bool keyDown(uint16_t virtualKey) = 0;
    // Full image path of the foreground window's process; empty when it can't be read.
    virtual std::wstring foregroundProcessPath() = 0;
    virtual bool pickerActive() = 0;

protected:
    ~ShiftTapFacts() = default;
};

// Which Shift keys are held, as far as raw input has shown.
struct ShiftKeys {
    bool leftShiftDown = false;
    bool rightShiftDown = false;
};

enum class ShiftTapAction {
    none,
    tap,    // hand the tap to the overlay: it opens, pages or closes the picker
    cancel, // Escape over a shown picker
};

struct ShiftTapDecision {
    ShiftTapAction action = ShiftTapAction::none;
    std::wstring logLine; // empty: nothing to log
};

// Updates keys from the event and decides what it means.
ShiftTapDecision decideShiftTap(ShiftKeys& keys, const RawKey& key, ShiftTapFacts& facts);

} // namespace kestrove
