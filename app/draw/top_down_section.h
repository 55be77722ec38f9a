#pragma once
// The pixel buffer GDI+ paints into for layered windows, menu bitmaps and frame buffers.
#include <windows.h>

#include <cstdint>

namespace kestrove {

// A 32-bit top-down DIB section of the given size; null (and bits null) when it can't be made.
HBITMAP createTopDownSection(int32_t width, int32_t height, void** bits);

} // namespace kestrove
