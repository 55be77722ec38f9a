#pragma once
// What the Home window's tests share: a GDI+ session, a surface to paint on, the state
// reset between tests and a recorder of the texts the widgets draw.
#include <windows.h>
#include "app/draw/gdi_owners.h"
#include "app/draw/gdiplus.h"
#include "app/draw/gdiplus_session.h"

#include <cstdint>
#include <string>
#include <vector>

#include "home/home_widgets.h"

namespace kestrove::testing {

using kestrove::GdiplusSession;

// A 32-bit top-down bitmap in a memory DC.
class Canvas {
public:
    Canvas(int32_t width, int32_t height);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC dc() const { return dc_.get(); }
    uint32_t pixel(int32_t x, int32_t y) const; // 0xAARRGGBB

private:
    int32_t width_, height_;
    void* bits_ = nullptr;
    GdiObject<HBITMAP> bitmap_;
    MemoryDc dc_;
    ScopedSelect selected_;
};

// Puts the Home window's state back to how the process starts, at the given scale.
void resetHomeState(float scale);

// Records every text the widgets draw while it lives.
class TextRecorder {
public:
    TextRecorder();
    ~TextRecorder();
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;
    const std::vector<DrawnText>& texts() const { return texts_; }
    const DrawnText* find(const std::wstring& text) const;

private:
    std::vector<DrawnText> texts_;
    TextObserver previous_;
};

} // namespace kestrove::testing
