// Placeholder until the drawing kit exists.
#include "app/ui_kit.h"
namespace kestrove {
// Always 1.0, so layouts scaled by it stay unscaled.
double dpiScaleAt(POINT) { return 1.0; }
bool systemUsesDarkTheme() { return false; }
void presentLayered(HWND, int, int, int, int, const std::function<void(Gdiplus::Graphics&)>&) {}
// Adds no figure to the path yet reports success, so paths built through it stay empty.
Gdiplus::Status addRoundRect(Gdiplus::GraphicsPath&, float, float, float, float, float) { return Gdiplus::Ok; }
const wchar_t* uiFontFamily() { return L"Tahoma"; }
void drawImageAlpha(Gdiplus::Graphics&, Gdiplus::Bitmap*, const Gdiplus::RectF&, float) {}
// Returns null, so callers get no image to draw.
Gdiplus::Bitmap* loadPngResource(int) { return nullptr; }
Gdiplus::Bitmap* logoBitmap() { return nullptr; }
float drawBanner(Gdiplus::Graphics&, float, float, float) { return 0; }
void drawLogo(Gdiplus::Graphics&, float, float, float, float) {}
} // namespace kestrove
