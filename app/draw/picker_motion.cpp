/*
 * Easing curves for the picker's pop-in and page slide; the pop-in curves clamp their input at
 * both ends, the slide only below zero.
 */
#include "app/draw/picker_motion.h"

namespace kestrove {

namespace {
float easeOutCubic(float q) { return 1 - (1 - q) * (1 - q) * (1 - q); }
} // namespace

float popInScale(float appear)
{
    if (appear < 0)
        return 0.86f;
    if (appear > 1)
        return 1;
    float d = appear - 1;
    // b runs from 0 at appear 0 to 1 at appear 1, overshooting between: at appear 0.8 it is about
    // 1.032.
    float b = 1 + 2.25f * d * d * d + 1.25f * d * d;
    return 0.86f + 0.14f * b;
}

float popInOpacity(float appear)
{
    float q = 1.4f * appear;
    if (q < 0)
        return 0;
    if (q > 1)
        return 1;
    return easeOutCubic(q);
}

float slideEase(float pageSlide)
{
    return pageSlide < 0 ? 0 : easeOutCubic(pageSlide);
}

} // namespace kestrove
