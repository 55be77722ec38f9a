#pragma once
// Small drawing steps the Home painters repeat: rounded rectangles and dots in one colour.
#include <windows.h>
#include "app/draw/gdiplus.h"
#include <cstdint>

namespace kestrove {

void fillRounded(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, const Gdiplus::Brush& brush);
void fillRounded(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, uint32_t argb);
void outlineRounded(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, uint32_t argb, float width);
void fillDot(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, uint32_t argb);
// A horizontal gradient across the rectangle's own span, left colour to right colour.
void fillRoundedAcross(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius, float fromX, float toX,
                       uint32_t left, uint32_t right);

} // namespace kestrove
