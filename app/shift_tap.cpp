/*
 * Handles WM_INPUT for the main window. It reads the raw keyboard record and passes its key fields
 * to decideShiftTap, with SystemFacts answering questions about the live system. It then logs any
 * line the decision carries and tells the overlay to take a tap or cancel. The Shift state lives
 * in one file-level ShiftKeys that persists across messages.
 */
#include "app/shift_tap.h"

#include "app/app_globals.h"
#include "app/picker/overlay.h"
#include "app/shift_tap_rules.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/win_handle.h"

namespace kestrove {
namespace {

// The rule constants are checked against the Windows definitions at compile time, so any mismatch
// stops the build.
static_assert(rawkey::typeKeyboard == RIM_TYPEKEYBOARD && rawkey::flagBreak == RI_KEY_BREAK &&
              rawkey::flagE0 == RI_KEY_E0);
static_assert(rawkey::vkShift == VK_SHIFT && rawkey::vkLeftShift == VK_LSHIFT &&
              rawkey::vkRightShift == VK_RSHIFT && rawkey::vkControl == VK_CONTROL &&
              rawkey::vkMenu == VK_MENU && rawkey::vkLeftWin == VK_LWIN && rawkey::vkRightWin == VK_RWIN &&
              rawkey::vkEscape == VK_ESCAPE);

// Held since start-up: the Shift keys as raw input has reported them.
ShiftKeys shiftKeys;

class SystemFacts final : public ShiftTapFacts {
public:
    bool paused() override { return settings().paused; }
    bool primaryButtonDown() override { return kestrove::primaryButtonDown(); }
    // GetAsyncKeyState sets the top bit, making the SHORT negative, while the key is down at the
    // moment of the call.
    bool keyDown(uint16_t virtualKey) override { return GetAsyncKeyState(virtualKey) < 0; }
    bool pickerActive() override { return overlay.isActive(); }

    std::wstring foregroundProcessPath() override
    {
        DWORD processId = 0;
        // Without a foreground window processId stays 0, OpenProcess then fails, and the path
        // comes back empty.
        GetWindowThreadProcessId(GetForegroundWindow(), &processId);
        UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
        if (!process) return {};
        wchar_t path[1024] = {};
        DWORD length = 1024;
        // On success length is rewritten to the characters written, without the terminator, so the
        // string holds exactly the path.
        if (!QueryFullProcessImageNameW(process.get(), 0, path, &length)) return {};
        return std::wstring(path, length);
    }
};

} // namespace

LRESULT onRawInput(HWND window, WPARAM wParam, LPARAM lParam)
{
    try {
        RAWINPUT input{};
        UINT size = sizeof input;
        // A fixed RAWINPUT buffer is read without a size query first. A record larger than the
        // buffer makes the call return −1, and that event is skipped.
        static_assert(sizeof input == 48);
        const UINT read = GetRawInputData(reinterpret_cast<HRAWINPUT>(lParam), RID_INPUT, &input, &size,
                                          sizeof(RAWINPUTHEADER));
        if (read != static_cast<UINT>(-1)) {
            const RawKey key{input.header.dwType, input.data.keyboard.MakeCode, input.data.keyboard.Flags,
                             input.data.keyboard.VKey};
            // SystemFacts holds no state. A fresh one per event asks Windows only for what the
            // decision reaches.
            SystemFacts facts;
            const ShiftTapDecision decision = decideShiftTap(shiftKeys, key, facts);
            if (!decision.logLine.empty()) logLine(L"%ls", decision.logLine.c_str());
            // The decision carries a single action, so at most one of tap and cancel applies.
            if (decision.action == ShiftTapAction::tap) overlay.onShiftTap();
            if (decision.action == ShiftTapAction::cancel) overlay.cancel();
        }
    } catch (...) {
        // A window procedure lets nothing escape; the key event is simply not acted on.
    }
    // The system cleans up the raw input buffer only through the default procedure.
    return DefWindowProcW(window, WM_INPUT, wParam, lParam);
}

} // namespace kestrove
