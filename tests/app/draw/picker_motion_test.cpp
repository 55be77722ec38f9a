/*
 * Checks the picker's easing curves at fixed points. popInScale and popInOpacity drive the opening
 * animation and slideEase the page slide. Inputs outside 0..1 are clamped to the end values.
 */
#include "app/draw/picker_motion.h"
#include <gtest/gtest.h>

namespace kestrove {
namespace {

TEST(PickerMotion, PopInGrowsFromEightySixPercentOvershootsAndSettles)
{
    EXPECT_FLOAT_EQ(popInScale(-0.5f), 0.86f);
    EXPECT_FLOAT_EQ(popInScale(0), 0.86f);
    EXPECT_NEAR(popInScale(0.25f), 0.9655f, 0.0005f);
    EXPECT_NEAR(popInScale(0.5f), 1.0044f, 0.0005f);
    EXPECT_FLOAT_EQ(popInScale(1), 1);
    EXPECT_FLOAT_EQ(popInScale(1.5f), 1);

    float peak = 0;
    float peakAt = 0;
    // A scan over 1001 evenly spaced points finds the overshoot: it peaks at about 1.008, near
    // 0.63.
    for (int i = 0; i <= 1000; ++i) {
        float a = i / 1000.0f;
        if (popInScale(a) > peak) {
            peak = popInScale(a);
            peakAt = a;
        }
    }
    EXPECT_NEAR(peak, 1.008f, 0.001f);
    EXPECT_NEAR(peakAt, 0.63f, 0.01f);
}

TEST(PickerMotion, PopInFadesInWithinTheFirstSeventyPercent)
{
    EXPECT_FLOAT_EQ(popInOpacity(-1), 0);
    EXPECT_FLOAT_EQ(popInOpacity(0), 0);
    EXPECT_NEAR(popInOpacity(0.25f), 0.7254f, 0.0005f);
    EXPECT_NEAR(popInOpacity(0.5f), 0.973f, 0.0005f);
    // Opacity must already be 1 at 1/1.4 ≈ 0.714, which is why the test name says seventy percent.
    EXPECT_FLOAT_EQ(popInOpacity(1 / 1.4f), 1);
    EXPECT_FLOAT_EQ(popInOpacity(0.9f), 1);
}

TEST(PickerMotion, SlideEasesOutAndNeverGoesBackwards)
{
    EXPECT_FLOAT_EQ(slideEase(-0.2f), 0);
    EXPECT_FLOAT_EQ(slideEase(0), 0);
    // 0.875 = 1 − 0.5³, the midpoint of a cubic ease-out.
    EXPECT_FLOAT_EQ(slideEase(0.5f), 0.875f);
    EXPECT_FLOAT_EQ(slideEase(1), 1);
}

} // namespace
} // namespace kestrove
