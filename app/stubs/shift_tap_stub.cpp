// Placeholder until the Shift-tap trigger exists.
#include "app/shift_tap.h"
namespace kestrove {
LRESULT onRawInput(HWND window, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, WM_INPUT, wParam, lParam);
}
} // namespace kestrove
