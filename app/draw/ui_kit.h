#pragma once
// Drawing helpers shared by the toast, the picker and the Home window.
#include <windows.h>
#include "app/draw/gdiplus.h"
#include <functional>

namespace kestrove {

double dpiScaleAt(POINT screenPoint);
bool systemUsesDarkTheme();
// Paints into a 32-bit premultiplied surface and shows it as the layered window's content
// at that screen rectangle.
void presentLayered(HWND window, int x, int y, int width, int height,
                    const std::function<void(Gdiplus::Graphics&)>& paint);
Gdiplus::Status addRoundRect(Gdiplus::GraphicsPath& path, float x, float y, float width,
                             float height, float radius);
const wchar_t* uiFontFamily();
void drawImageAlpha(Gdiplus::Graphics& g, Gdiplus::Bitmap* bitmap,
                    const Gdiplus::RectF& destination, float alpha);
Gdiplus::Bitmap* loadPngResource(int id); // owned by the caller; null on failure
Gdiplus::Bitmap* logoBitmap();            // cached, not owned; null when missing
float drawBanner(Gdiplus::Graphics& g, float x, float y, float height);
void drawLogo(Gdiplus::Graphics& g, float x, float y, float size, float alpha);

} // namespace kestrove
