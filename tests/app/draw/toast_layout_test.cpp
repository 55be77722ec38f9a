/*
 * Checks the pure toast geometry, colours and timing that the painter and the window rely on.
 * toastLayout turns a work area, a DPI scale and a measured body height into the window rectangle
 * and the boxes drawn inside it. Each case pins both the absolute numbers and a margin of 16
 * pixels per scale unit to the work area's right and bottom edges, so a change to any size
 * constant shows up in both checks.
 */
#include "app/draw/toast_layout.h"

#include <gtest/gtest.h>

using namespace kestrove;

namespace {

constexpr ScreenRect fullHd{0, 0, 1920, 1080};

TEST(ToastLayout, SizeAndPlaceByScaleAndBody)
{
    // measured is the body text's height before layout; x, y, width and height are the window
    // rectangle in screen pixels, and bodyHeight is the room given to the body.
    struct Case {
        const char* what;
        ScreenRect work;
        double scale;
        float measured;
        int x, y, width, height;
        float bodyHeight;
    };
    // Traced at 100 %: x = 1920 - 16 - 360 = 1544, and an empty body still gets 18, so the height
    // is 44 + 18 + 10 = 72 and y = 1080 - 16 - 72 = 992. Two lines measure 30.5 and get 32.5,
    // giving 86.5, which is kept as 86. A body 500 high is capped at 110, giving 164. On the left
    // monitor at 125 %, x = 0 - 20 - 450 = -470.
    const Case cases[] = {
        {"empty body at 100 %", fullHd, 1.0, 0, 1544, 992, 360, 72, 18},
        {"empty body at 150 %", fullHd, 1.5, 0, 1356, 948, 540, 108, 27},
        {"two lines at 100 %", fullHd, 1.0, 30.5f, 1544, 978, 360, 86, 32.5f},
        {"over-long body at 100 %", fullHd, 1.0, 500, 1544, 900, 360, 164, 110},
        {"over-long body at 150 %", fullHd, 1.5, 500, 1356, 810, 540, 246, 165},
        {"taskbar on the right", {0, 0, 1860, 1080}, 1.0, 0, 1484, 992, 360, 72, 18},
        {"taskbar at the bottom", {0, 0, 1920, 1040}, 1.0, 0, 1544, 952, 360, 72, 18},
        {"monitor left of the primary at 125 %", {-1920, 0, 0, 1040}, 1.25, 0, -470, 930, 450, 90, 22.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToastLayout l = toastLayout(c.work, c.scale, c.measured);
        EXPECT_EQ(l.x, c.x);
        EXPECT_EQ(l.y, c.y);
        EXPECT_EQ(l.width, c.width);
        EXPECT_EQ(l.height, c.height);
        EXPECT_FLOAT_EQ(l.bodyHeight, c.bodyHeight);
        // 16s from the work area's right and bottom edges, whatever the body.
        EXPECT_EQ(c.work.right - (l.x + l.width), static_cast<int>(16 * c.scale));
        EXPECT_EQ(c.work.bottom - (l.y + l.height), static_cast<int>(16 * c.scale));
    }
}

TEST(ToastLayout, PartsOfTheCardAtScaleOne)
{
    const ToastLayout l = toastLayout(fullHd, 1.0, 14);
    ASSERT_EQ(l.height, 72); // 44 + max(18, 14 + 2) + 10
    auto expectBox = [](const BoxF& box, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(box.x, x);
        EXPECT_FLOAT_EQ(box.y, y);
        EXPECT_FLOAT_EQ(box.width, w);
        EXPECT_FLOAT_EQ(box.height, h);
    };
    // At scale one the card sits half a pixel inside the 360 x 72 window on every side, and the
    // title box (26 + 290 = 316) stops before the logo's column at 326.
    expectBox(l.card, 0.5f, 0.5f, 359, 71);
    EXPECT_FLOAT_EQ(l.cardRadius, 10);
    expectBox(l.accentBar, 12, 14, 4, 44);
    EXPECT_FLOAT_EQ(l.accentRadius, 2);
    expectBox(l.logo, 326, 10, 22, 22);
    expectBox(l.title, 26, 12, 290, 22);
    expectBox(l.body, 26, 36, 320, 18);
    EXPECT_FLOAT_EQ(toastBodyWidth(1.0), 320);
    EXPECT_FLOAT_EQ(toastBodyWidth(1.5), 480);
    EXPECT_FLOAT_EQ(toastMeasureHeight(1.5), 600);
}

TEST(ToastLayout, ColoursByThemeAndKind)
{
    const ToastColors light = toastColors(ToastKind::neutral, false);
    EXPECT_EQ(light.fill, 0xFCFAFAFDu);
    EXPECT_EQ(light.border, 0xFFD0D3E0u);
    EXPECT_EQ(light.title, 0xFF1C1E28u);
    EXPECT_EQ(light.body, 0xFF4E5264u);
    const ToastColors dark = toastColors(ToastKind::neutral, true);
    EXPECT_EQ(dark.fill, 0xFC24262Eu);
    EXPECT_EQ(dark.border, 0xFF464A5Au);
    EXPECT_EQ(dark.title, 0xFFF4F5FAu);
    EXPECT_EQ(dark.body, 0xFFB8BBCCu);

    struct Case {
        ToastKind kind;
        uint32_t accent;
    };
    // Kinds outside the enum, whether above or below it, get the neutral accent, and each accent
    // is the same in the light and dark themes.
    for (const Case& c : {Case{ToastKind::neutral, 0xFF496A96}, Case{ToastKind::success, 0xFF10893E},
                          Case{ToastKind::error, 0xFFC42B1C}, Case{static_cast<ToastKind>(7), 0xFF496A96},
                          Case{static_cast<ToastKind>(-1), 0xFF496A96}}) {
        EXPECT_EQ(toastColors(c.kind, false).accent, c.accent) << static_cast<int>(c.kind);
        EXPECT_EQ(toastColors(c.kind, true).accent, c.accent) << static_cast<int>(c.kind);
    }
}

TEST(ToastLayout, DurationByKindUnlessGiven)
{
    // A duration of 0 picks the kind's default, which is twice as long for errors; any other value
    // is used unchanged, even one above the default.
    EXPECT_EQ(toastDuration(ToastKind::error, 0), 9000u);
    EXPECT_EQ(toastDuration(ToastKind::success, 0), 4500u);
    EXPECT_EQ(toastDuration(ToastKind::neutral, 0), 4500u);
    EXPECT_EQ(toastDuration(static_cast<ToastKind>(7), 0), 4500u);
    EXPECT_EQ(toastDuration(ToastKind::error, 1234), 1234u);
    EXPECT_EQ(toastDuration(ToastKind::neutral, 20000), 20000u);
}

} // namespace
