// The Home window's arithmetic: what a point hits, where the window and its top bar sit,
// and how values ease and pages slide.
#include "home/home_layout.h"

#include <gtest/gtest.h>

namespace kestrove {
namespace {

HitRegion region(float x, float y, float w, float h, HitKind kind, int32_t index = 0)
{
    return {HitBox(x, y, w, h), kind, index};
}

TEST(HomeHitTest, ControlsInsideARowWinOverTheRow)
{
    // A tile row as the editor records it: checkbox, arrows, then the row itself.
    const std::vector<HitRegion> hits = {
        region(0, 0, 100, 40, HitKind::Tab, 0),
        region(300, 100, 330, 27, HitKind::TileCheckbox, 2),
        region(580, 100, 24, 21, HitKind::MoveUp, 2),
        region(292, 100, 330, 27, HitKind::TileRow, 2),
        region(650, 90, 300, 200, HitKind::LivePreview, 0),
        region(700, 100, 50, 50, HitKind::ShowAll, 0),
    };
    struct Case {
        float x, y;
        int32_t expected;
    } cases[] = {
        {10, 10, 0},    // tab
        {310, 110, 1},  // checkbox over the row, although the row comes later
        {590, 110, 2},  // up arrow over the row
        {295, 110, 3},  // only the row
        {660, 95, 4},   // only the preview
        {710, 110, 5},  // a control drawn over the preview
        {100, 10, -1},  // right edge is outside
        {99.9f, 39.9f, 0},
        {0, 40, -1},    // bottom edge is outside
        {-0.1f, 0, -1},
        {2000, 2000, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitTestRegions(hits, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(HomeHitTest, TheLastOfOverlappingRowsWins)
{
    const std::vector<HitRegion> hits = {
        region(0, 0, 100, 100, HitKind::TileRow, 0),
        region(0, 0, 100, 100, HitKind::TileRow, 1),
        region(0, 0, 50, 50, HitKind::SourceChip, 3),
        region(0, 0, 50, 50, HitKind::SourceChip, 4),
    };
    EXPECT_EQ(hitTestRegions(hits, 60, 60), 1);
    EXPECT_EQ(hitTestRegions(hits, 10, 10), 3);
    EXPECT_EQ(hitTestRegions({}, 10, 10), -1);
}

TEST(HomePlacement, ClientAreaAtTheCursorsScaleCentredOnTheWorkArea)
{
    const PixelRect frame = {-8, -31, 8, 8}; // what a typical frame adds around the client area
    struct Case {
        double scale;
        PixelRect work;
        PixelRect expected;
    } cases[] = {
        {1.0, {0, 0, 1920, 1040}, {432, 140, 1488, 899}},
        {1.5, {0, 0, 2560, 1400}, {492, 140, 2068, 1259}},
        {1.25, {1920, 0, 3840, 1080}, {2222, 70, 3538, 1009}},
        // Larger than the work area: the overhang splits evenly, -375.5 truncated toward zero.
        {2.0, {0, 0, 1366, 728}, {-365, -375, 1731, 1104}},
    };
    for (const Case& c : cases) {
        const PixelRect placed = homeWindowPlacement(c.work, homeClientSize(c.scale), frame);
        EXPECT_EQ(placed.left, c.expected.left) << c.scale;
        EXPECT_EQ(placed.top, c.expected.top) << c.scale;
        EXPECT_EQ(placed.right, c.expected.right) << c.scale;
        EXPECT_EQ(placed.bottom, c.expected.bottom) << c.scale;
    }
    EXPECT_EQ(homeClientSize(1.0).width, 1040);
    EXPECT_EQ(homeClientSize(1.0).height, 720);
    EXPECT_EQ(homeClientSize(1.75).width, 1820);
    EXPECT_EQ(homeClientSize(1.33).height, 957); // 957.6 truncated
}

TEST(HomePlacement, MinimumTrackSizeIsTruncated)
{
    EXPECT_EQ(homeMinimumTrackSize(1.0f).width, 1000);
    EXPECT_EQ(homeMinimumTrackSize(1.0f).height, 700);
    EXPECT_EQ(homeMinimumTrackSize(1.5f).width, 1500);
    EXPECT_EQ(homeMinimumTrackSize(1.5f).height, 1050);
    EXPECT_EQ(homeMinimumTrackSize(1.25f).height, 875);
}

TEST(HomeTopBar, TabsAndSwitchAt100And150Percent)
{
    // Banner 160 px wide at 100 %, 240 px at 150 %.
    EXPECT_FLOAT_EQ(homeTabX(1, 160, 0), 228);
    EXPECT_FLOAT_EQ(homeTabX(1, 160, 3), 516);
    const HitBox tab = homeTabRect(1.5f, 240, 2);
    EXPECT_FLOAT_EQ(tab.X, 48 + 240 + 54 + 288);
    EXPECT_FLOAT_EQ(tab.Y, 36);
    EXPECT_FLOAT_EQ(tab.Width, 135);
    EXPECT_FLOAT_EQ(tab.Height, 54);
    const HitBox pill = homeSwitchRect(1, 1040);
    EXPECT_FLOAT_EQ(pill.X, 778);
    EXPECT_FLOAT_EQ(pill.Width, 230);
    EXPECT_FLOAT_EQ(homeSwitchRect(1.5f, 1560).X, 1560 - 48 - 345);
    // The switch's label ends before its toggle (40 wide, 12 from the pill's end).
    for (const float s : {1.0f, 1.5f}) {
        const HitBox p = homeSwitchRect(s, 1040 * s);
        const HitBox label = homeSwitchLabelRect(s, 1040 * s);
        const float toggle = homeSwitchToggleX(s, 1040 * s);
        EXPECT_FLOAT_EQ(label.X, p.X + 32 * s);
        EXPECT_LE(label.X + label.Width, toggle);
        EXPECT_FLOAT_EQ(toggle + 40 * s, p.X + p.Width - 12 * s);
    }
    // Labels take the active colour as the indicator passes them.
    EXPECT_FLOAT_EQ(tabLabelWeight(1, 228, 228), 1);
    EXPECT_FLOAT_EQ(tabLabelWeight(1, 276, 228), 0.5f);
    EXPECT_FLOAT_EQ(tabLabelWeight(1.5f, 228 + 144, 228), 0);
    EXPECT_FLOAT_EQ(tabLabelWeight(1, 600, 228), 0);
}

TEST(HomeAnimation, EasingLandsOnItsTargetWithoutCountingTheLanding)
{
    float v = 0;
    EXPECT_TRUE(easeToward(v, 1, 0.3f));
    EXPECT_FLOAT_EQ(v, 0.3f);
    int steps = 1;
    while (easeToward(v, 1, 0.3f)) ++steps;
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_EQ(steps, 13);
    EXPECT_FALSE(easeToward(v, 1, 0.3f));
    float close = 0.995f;
    EXPECT_FALSE(easeToward(close, 1, 0.3f));
    EXPECT_FLOAT_EQ(close, 1);
}

TEST(HomeAnimation, IndicatorAndTransitionRunFor320Milliseconds)
{
    EXPECT_FLOAT_EQ(transitionProgress(1000, 1000), 0);
    EXPECT_FLOAT_EQ(transitionProgress(1000, 1160), 0.5f);
    EXPECT_FLOAT_EQ(transitionProgress(1000, 1320), 1);
    EXPECT_FLOAT_EQ(transitionProgress(1000, 9000), 1);
    EXPECT_FLOAT_EQ(transitionProgress(1000, 900), 0); // a start stamped after the clock was read
    EXPECT_FLOAT_EQ(indicatorPosition(100, 292, 0), 100);
    EXPECT_FLOAT_EQ(indicatorPosition(100, 292, 0.5f), 100 + 192 * 0.875f);
    EXPECT_FLOAT_EQ(indicatorPosition(100, 292, 1), 292);
    EXPECT_FLOAT_EQ(easeOutCubic(-1), 0);
    EXPECT_FLOAT_EQ(easeOutCubic(2), 1);
}

TEST(HomeAnimation, PagesSlideTowardTheNewTab)
{
    // To the right: the old page leaves to the left, the new one comes in from the right.
    const TransitionFrame start = transitionFrame(0, HomePage::Home, HomePage::Servers, 1);
    EXPECT_TRUE(start.drawOutgoing);
    EXPECT_EQ(start.outgoingOffset, 0);
    EXPECT_EQ(start.outgoingAlpha, 255);
    EXPECT_FALSE(start.drawIncoming);
    EXPECT_EQ(start.incomingOffset, 48);

    const TransitionFrame middle = transitionFrame(0.5f, HomePage::Home, HomePage::About, 1.5f);
    // e = 0.875: out at -72 * 0.875 = -63, alpha 255 * 0.125 = 31.875 -> 32.
    EXPECT_EQ(middle.outgoingOffset, -63);
    EXPECT_EQ(middle.outgoingAlpha, 32);
    EXPECT_EQ(middle.incomingOffset, 9); // 72 * 0.125
    EXPECT_EQ(middle.incomingAlpha, 223);

    const TransitionFrame back = transitionFrame(0.5f, HomePage::Servers, HomePage::Privacy, 1);
    EXPECT_EQ(back.outgoingOffset, 42);
    EXPECT_EQ(back.incomingOffset, -6);

    const TransitionFrame end = transitionFrame(1, HomePage::Home, HomePage::About, 1);
    EXPECT_FALSE(end.drawOutgoing);
    EXPECT_TRUE(end.drawIncoming);
    EXPECT_EQ(end.incomingOffset, 0);
    EXPECT_EQ(end.incomingAlpha, 255);
}

TEST(HomeAnimation, BlendSpansStayInsideTheClientArea)
{
    const BlendSpan right = blendSpan(30, 1040);
    EXPECT_EQ(right.destinationX, 30);
    EXPECT_EQ(right.sourceX, 0);
    EXPECT_EQ(right.width, 1010);
    const BlendSpan left = blendSpan(-30, 1040);
    EXPECT_EQ(left.destinationX, 0);
    EXPECT_EQ(left.sourceX, 30);
    EXPECT_EQ(left.width, 1010);
}

TEST(HomeColours, LerpTwinRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(homeLerpColor(0xFF000000, 0xFFFFFFFF, 0.5f), 0xFF808080u);
    EXPECT_EQ(homeLerpColor(0xFF6B788C, 0xFF1F3555, 0), 0xFF6B788Cu);
    EXPECT_EQ(homeLerpColor(0xFF6B788C, 0xFF1F3555, 1), 0xFF1F3555u);
    EXPECT_EQ(homeLerpColor(0x00000000, 0xFF000000, 0.5f), 0x80000000u);
    EXPECT_EQ(homeLerpColor(0xFFD5DDE8, 0xFF496A96, 0.25f), 0xFFB2C0D4u); // blue 211.5 -> 212
}

} // namespace
} // namespace kestrove
