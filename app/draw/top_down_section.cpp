/*
 * Allocates a 32-bit top-down DIB section whose pixel memory the caller paints into, returning
 * that memory through bits.
 */
#include "app/draw/top_down_section.h"

namespace kestrove {

HBITMAP createTopDownSection(int32_t width, int32_t height, void** bits)
{
    *bits = nullptr;
    if (width <= 0 || height <= 0)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows top-down, as GDI+ expects them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits, nullptr, 0);
    if (!bitmap)
        *bits = nullptr;
    return bitmap;
}

} // namespace kestrove
