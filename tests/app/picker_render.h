#pragma once
// Renders the picker painter into a 32-bit premultiplied bitmap, as the layered window gets
// it, and reads its pixels back.
#include <cstdint>
#include <vector>
#include "app/gdiplus.h"
#include "app/picker_layout.h"

namespace kestrove::test {

// GDI+ for the whole test program.
class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token = 0;
};

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb; // premultiplied, rows top-down

    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    static uint32_t alpha(uint32_t p) { return p >> 24; }
};

// The surface starts as `background` everywhere (it stays where keepBackground is set).
Pixels renderPicker(const MenuLayout& layout, double scale, const MenuState& state, uint32_t background = 0);

std::vector<Target> plainTargets(size_t count);

} // namespace kestrove::test
