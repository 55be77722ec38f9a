// Placeholder until the Home window exists.
#include "home/home.h"
namespace kestrove {
void showHome(HINSTANCE, const HomeHooks&) {}
void refreshHome() {}
HWND homeWindow() { return nullptr; }
} // namespace kestrove
