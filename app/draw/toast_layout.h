#pragma once
// The toast's card: where it goes in a work area, the places of its parts and its colours.
// Plain computation, so that it can be checked without a desktop.
#include <cstdint>

#include "app/draw/toast_kind.h"

namespace kestrove {

struct ScreenRect {
    int left, top, right, bottom;
};

struct BoxF {
    float x, y, width, height;
};

// Every length is in device pixels, already multiplied by the scale.
struct ToastLayout {
    float s;          // the scale the card is drawn at
    int x, y;         // the card's top left corner on the screen
    int width, height;
    float bodyWidth;  // the width the body text is measured and wrapped in
    float bodyHeight; // the body's share of the card, between 18s and 110s
    BoxF card;
    float cardRadius;
    BoxF accentBar;
    float accentRadius;
    BoxF logo; // a square
    BoxF title;
    BoxF body;
};

// The width the body is measured in, and the height it is measured up to, at this scale.
float toastBodyWidth(double scale);
float toastMeasureHeight(double scale);

// The card for a body that measured measuredBodyHeight pixels (0 for no body), placed in
// the lower right corner of the work area.
ToastLayout toastLayout(const ScreenRect& workArea, double scale, float measuredBodyHeight);

// ARGB colours.
struct ToastColors {
    uint32_t fill, border, title, body, accent;
};

// By the user's app theme; the accent by kind, and an unknown kind like a neutral one.
ToastColors toastColors(ToastKind kind, bool dark);

// How long the card stays: durationMs, or the kind's default when that is 0.
uint32_t toastDuration(ToastKind kind, uint32_t durationMs);

} // namespace kestrove
