#pragma once
// Painting the toast's card. The painter draws on any GDI+ graphics, so that the toast
// window and the tests share it.
#include <string>

#include "app/draw/gdiplus.h"
#include "app/draw/toast_layout.h"

namespace kestrove {

// The family, the two fonts and the one string format of a card at one scale.
class ToastFonts {
public:
    explicit ToastFonts(double scale);
    ToastFonts(const ToastFonts&) = delete;
    ToastFonts& operator=(const ToastFonts&) = delete;

    Gdiplus::FontFamily family;
    Gdiplus::Font title;
    Gdiplus::Font body;
    Gdiplus::StringFormat format;
};

// The height of the body wrapped in the card's body width, measured on the screen.
float measureToastBody(const std::wstring& body, const ToastFonts& fonts, double scale);

void paintToast(Gdiplus::Graphics& g, const ToastLayout& layout, const ToastColors& colors,
                const ToastFonts& fonts, const std::wstring& title, const std::wstring& body);

} // namespace kestrove
