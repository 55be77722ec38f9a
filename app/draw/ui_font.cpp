// The UI font family, chosen once: painters ask for it on every animation frame.
#include "app/draw/ui_font_choice.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

const wchar_t* uiFontFamily()
{
    static const wchar_t* const family = chooseUiFontFamily([](const wchar_t* name) {
        Gdiplus::FontFamily candidate(name); // looked up in the system's font collection
        return candidate.GetLastStatus() == Gdiplus::Ok;
    });
    return family;
}

} // namespace kestrove
