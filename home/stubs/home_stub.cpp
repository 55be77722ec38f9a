// Placeholder until the Home window exists.
#include "home/home.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"
namespace kestrove {
// Each function here has an empty body or returns a default value, so callers link and run with no
// Home window: showing and refreshing do nothing, and every painter and drawing helper draws
// nothing.
void showHome(HINSTANCE, const HomeHooks&) {}
void refreshHome() {}
// Callers asking for the window always get null.
HWND homeWindow() { return nullptr; }
// Leaves the snapshot as it was passed in.
void renderPageSnapshot(PageSnapshot&, HomePage, int32_t, int32_t) {}
void paintAboutPage(Gdiplus::Graphics&, float, float) {}
void paintPrivacyPage(Gdiplus::Graphics&, float, float) {}
void paintServersPage(Gdiplus::Graphics&, float, float) {}
void paintPage(HomePage, Gdiplus::Graphics&, float, float) {}
void drawParagraph(Gdiplus::Graphics&, const std::wstring&, float, int32_t, float, float, float) {}
void drawToggleSwitch(Gdiplus::Graphics&, float, float, float, bool) {}
void drawText(Gdiplus::Graphics&, const std::wstring&, float, uint32_t, const Gdiplus::RectF&, int32_t) {}
void drawBoldText(Gdiplus::Graphics&, const std::wstring&, float, uint32_t, const Gdiplus::RectF&, int32_t, bool) {}
void drawPillButton(Gdiplus::Graphics&, const Gdiplus::RectF&, const std::wstring&, bool) {}
void drawCard(Gdiplus::Graphics&, const Gdiplus::RectF&, float) {}
// Keeps nothing and returns a default-constructed TextObserver.
TextObserver watchDrawnText(TextObserver) { return {}; }
} // namespace kestrove
