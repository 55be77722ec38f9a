// The Home window's frame painted into a bitmap: its regions at 100 % and 150 %, tab
// presses, page transitions (also without snapshots), the animation tick and the hover.
#include "home/home_frame.h"

#include <gtest/gtest.h>

#include "app/draw/ui_kit.h"
#include "core/settings.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/servers_page.h"
#include "home_test_support.h"

namespace kestrove {
namespace {

using testing::Canvas;

class HomeFrame : public ::testing::TestWithParam<float> {
protected:
    // Each run resets the home state at its own scale; TearDown goes back to 1 so whatever runs
    // next starts at 100 %.
    void SetUp() override { testing::resetHomeState(GetParam()); }
    void TearDown() override { testing::resetHomeState(1); }

    float s() const { return GetParam(); }
    // Logical 1040 × 720 times the scale, cut to whole pixels: 1560 × 1080 at 150 %.
    int32_t width() const { return static_cast<int32_t>(1040 * s()); }
    int32_t height() const { return static_cast<int32_t>(720 * s()); }
    // The hit list in homeState() is rebuilt by painting, so every test paints before it reads
    // regions.
    void paint() { paintHomeFrame(canvas_.dc(), width(), height()); }
    // The banner's width as the top bar draws it.
    float bannerWidth()
    {
        // The 8 × 8 scratch bitmap only supplies a Graphics to measure with; the banner's width
        // fixes where homeTabRect puts the tabs.
        Gdiplus::Bitmap scratch(8, 8, PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&scratch);
        return drawBanner(g, 32 * s(), 26 * s(), 34 * s());
    }
    // Gives an index into the same list that hitTest answers with, or -1 when the painted page has
    // no region of that kind.
    int32_t regionOf(HitKind kind) const
    {
        const std::vector<HitRegion>& hits = homeState().hits;
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i].kind == kind) return static_cast<int32_t>(i);
        return -1;
    }
    // Ticks at the exact end of the slide and paints again, so the hit list shows only the settled
    // page.
    void settle()
    {
        animationTick(homeState().transitionStartTick + transitionMs);
        paint();
    }

    testing::GdiplusSession gdiplus_;
    // Large enough for 1600 × 1080, the widest frame painted here (150 % plus the 40 pixels of the
    // resize test).
    Canvas canvas_{1700, 1200};
};

// At 150 % the switch starts at 1560 − 393 = 1167 and is 345 wide; the four tabs come first, then
// the switch at index 4.
TEST_P(HomeFrame, TopBarRecordsFourTabsAndTheSwitch)
{
    paint();
    const std::vector<HitRegion>& hits = homeState().hits;
    ASSERT_GE(hits.size(), 5u);
    const float banner = bannerWidth();
    for (int32_t i = 0; i < 4; ++i) {
        const HitBox expected = homeTabRect(s(), banner, i);
        EXPECT_EQ(hits[i].kind, HitKind::Tab);
        EXPECT_EQ(hits[i].index, i);
        EXPECT_FLOAT_EQ(hits[i].rect.X, expected.X);
        EXPECT_FLOAT_EQ(hits[i].rect.Y, 24 * s());
        EXPECT_FLOAT_EQ(hits[i].rect.Width, 90 * s());
        EXPECT_FLOAT_EQ(hits[i].rect.Height, 36 * s());
    }
    EXPECT_EQ(hits[4].kind, HitKind::ShortcutSwitch);
    EXPECT_FLOAT_EQ(hits[4].rect.X, static_cast<float>(width()) - 262 * s());
    EXPECT_FLOAT_EQ(hits[4].rect.Width, 230 * s());
    // The switch's label ends before the toggle, where a label too long for it is cut; both
    // labels fit.
    for (const bool paused : {false, true}) {
        settings().paused = paused;
        // The recorder keeps each text the paint draws with the box it got and the size it needed,
        // so both switch labels are checked in their own paint.
        testing::TextRecorder recorder;
        paint();
        const DrawnText* label = recorder.find(paused ? L"Shift shortcut paused" : L"Shift shortcut is on");
        ASSERT_NE(label, nullptr);
        EXPECT_LE(label->needed.Width, label->box.Width + 0.5f);
        EXPECT_LE(label->box.GetRight(), homeSwitchToggleX(s(), static_cast<float>(width())) + 0.01f);
    }
    settings().paused = false;
    // The indicator sits under the shown tab from the first paint.
    EXPECT_FLOAT_EQ(homeState().tabIndicatorX, hits[0].rect.X);
    // A press in the middle of each tab finds that tab.
    for (int32_t i = 0; i < 4; ++i) {
        const HitBox& r = hits[i].rect;
        EXPECT_EQ(hitTest(r.X + r.Width / 2, r.Y + r.Height / 2), i);
    }
}

TEST_P(HomeFrame, TabPressChangesThePageAndTheShownTabChangesNothing)
{
    paint();
    HomeWindowState& home = homeState();
    home.hoveredHit = 2;
    // Pressing a tab slides from the shown page, so transition restarts at 0, and the hover is
    // dropped.
    activateHit(home.hits[2]);
    EXPECT_EQ(home.page, HomePage::Privacy);
    EXPECT_EQ(home.previousPage, HomePage::Home);
    EXPECT_EQ(home.transition, 0);
    EXPECT_EQ(home.hoveredHit, -1);

    settle();
    ASSERT_EQ(home.transition, 1);
    const float indicator = home.tabIndicatorX;
    home.hoveredHit = 2;
    // After settling, pressing the tab already shown leaves page, previousPage, transition and the
    // indicator as they were.
    activateHit(home.hits[2]);
    EXPECT_EQ(home.page, HomePage::Privacy);
    EXPECT_EQ(home.previousPage, HomePage::Home);
    EXPECT_EQ(home.transition, 1);
    EXPECT_EQ(home.tabIndicatorX, indicator);
    EXPECT_EQ(home.hoveredHit, -1); // the hover is cleared all the same
}

TEST_P(HomeFrame, TransitionBlendsSnapshotsWithTheIncomingControlsLive)
{
    paint();
    HomeWindowState& home = homeState();
    activateHit(home.hits[2]); // Privacy
    paint();
    ASSERT_NE(home.snapshots[0].bitmap, nullptr);
    ASSERT_NE(home.snapshots[1].bitmap, nullptr);
    EXPECT_EQ(home.snapshotWidth, width());
    const int32_t licences = regionOf(HitKind::OpenLicences);
    ASSERT_GE(licences, 0) << "the incoming page reacts during the slide";
    const HitBox button = home.hits[licences].rect;
    EXPECT_EQ(hitTest(button.X + 4, button.Y + 4), licences);

    // A resize during the slide renders both pages again at the new size.
    const HBITMAP before = home.snapshots[1].bitmap;
    // A width unlike snapshotWidth makes the paint render both snapshots again and restart the
    // slide at 0.
    paintHomeFrame(canvas_.dc(), width() + 40, height());
    EXPECT_EQ(home.snapshotWidth, width() + 40);
    EXPECT_NE(home.snapshots[1].bitmap, before);
    EXPECT_EQ(home.transition, 0);

    const uint64_t start = home.transitionStartTick;
    // 160 ms after the start reads exactly 0.5; at 400 ms the slide is at 1.
    EXPECT_TRUE(animationTick(start + 160));
    EXPECT_FLOAT_EQ(home.transition, 0.5f);
    EXPECT_TRUE(animationTick(start + 400));
    EXPECT_EQ(home.transition, 1);
    paint();
    // Once settled, the next paint frees the outgoing snapshot and zeroes snapshotWidth.
    EXPECT_EQ(home.snapshots[0].bitmap, nullptr);
    EXPECT_EQ(home.snapshotWidth, 0);
    EXPECT_GE(regionOf(HitKind::OpenLicences), 0);
}

// A snapshot maker that always fails, with no bitmap and no bits, so the transition has nothing to
// blend.
HBITMAP noSection(int32_t, int32_t, void** bits)
{
    *bits = nullptr;
    return nullptr;
}

TEST_P(HomeFrame, TransitionWithoutSnapshotsSettlesOnTheNewPage)
{
    paint();
    HomeWindowState& home = homeState();
    replaceSnapshotMaker(noSection);
    activateHit(home.hits[3]); // Servers
    paint();
    EXPECT_EQ(home.transition, 1);
    EXPECT_EQ(home.snapshots[0].bitmap, nullptr);
    EXPECT_EQ(home.snapshots[1].bitmap, nullptr);
    EXPECT_GE(regionOf(HitKind::CheckAgain), 0) << "the new page is painted directly";
    // A tick far past the slide may report movement only if the page has already settled.
    EXPECT_FALSE(animationTick(GetTickCount64() + 5000) && home.transition < 1);
    paint();
    EXPECT_EQ(home.transition, 1);
}

TEST_P(HomeFrame, EmptyClientAreaPaintsNothing)
{
    paint();
    const size_t regions = homeState().hits.size();
    // A marker region added by hand: if a zero-sized paint rebuilt the list, it would be gone.
    homeState().hits.push_back({HitBox(0, 0, 1, 1), HitKind::ShowAll, 0});
    paintHomeFrame(canvas_.dc(), 0, 0);
    paintHomeFrame(canvas_.dc(), width(), 0);
    EXPECT_EQ(homeState().hits.size(), regions + 1);
}

TEST_P(HomeFrame, TickEasesKnobsAndSlidesTheIndicator)
{
    HomeWindowState& home = homeState();
    int asked = 0;
    // The hook counts its calls; returning true sends startKnob towards 1, while paused sends
    // pauseKnob towards 0.
    home.hooks.isStartWithWindows = [&asked] { ++asked; return true; };
    settings().paused = true;
    home.pauseKnob = 1;
    home.startKnob = 0;
    home.tabIndicatorX = home.tabIndicatorStart = 100;
    home.tabIndicatorTarget = 292;
    home.transitionStartTick = 1000;

    // 160 ms after tick 1000 each knob has moved 0.3 and the indicator 0.875 of its 192 pixels, to
    // 268.
    EXPECT_TRUE(animationTick(1160));
    EXPECT_FLOAT_EQ(home.pauseKnob, 0.7f);
    EXPECT_FLOAT_EQ(home.startKnob, 0.3f);
    EXPECT_FLOAT_EQ(home.tabIndicatorX, 100 + 192 * 0.875f);
    EXPECT_TRUE(animationTick(1320));
    EXPECT_FLOAT_EQ(home.tabIndicatorX, 292);
    for (int i = 0; i < 30; ++i) animationTick(2000);
    EXPECT_EQ(home.pauseKnob, 0);
    EXPECT_EQ(home.startKnob, 1);
    // Two timed ticks plus thirty more make 32, one hook call per tick.
    EXPECT_EQ(asked, 32) << "the registry is read on every tick";
    EXPECT_FALSE(animationTick(2000)) << "nothing moves, nothing to repaint";

    // A hovered tab other than the shown one gets its wash; the shown tab none.
    paint();
    bool changed = false;
    const HitBox about = home.hits[1].rect;
    hoverAt(static_cast<int32_t>(about.X + 5), static_cast<int32_t>(about.Y + 5), changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(animationTick(2000));
    // One tick after the hover the other tab's wash stands at 0.25.
    EXPECT_FLOAT_EQ(home.tabHover[1], 0.25f);
    const HitBox homeTab = home.hits[0].rect;
    hoverAt(static_cast<int32_t>(homeTab.X + 5), static_cast<int32_t>(homeTab.Y + 5), changed);
    // On the shown tab no wash builds, and tab 1's wash fades back to 0 over the ticks.
    for (int i = 0; i < 40; ++i) animationTick(2000);
    EXPECT_EQ(home.tabHover[0], 0);
    EXPECT_EQ(home.tabHover[1], 0);
}

TEST_P(HomeFrame, HoverFindsTheSwitchUntilThePointerLeavesIt)
{
    paint();
    bool changed = false;
    const HitBox pill = homeState().hits[4].rect;
    EXPECT_EQ(hoverAt(static_cast<int32_t>(pill.X + 10), static_cast<int32_t>(pill.Y + 10), changed), 4);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(isHovered(HitKind::ShortcutSwitch, 0));
    paint(); // the list is rebuilt; the hover still names the switch
    EXPECT_TRUE(isHovered(HitKind::ShortcutSwitch, 0));
    // Moving within the same pill reports no change.
    hoverAt(static_cast<int32_t>(pill.X + 12), static_cast<int32_t>(pill.Y + 10), changed);
    EXPECT_FALSE(changed);
    // A point two pixels from the bottom-left corner lies in no region, so the hover clears.
    EXPECT_EQ(hoverAt(2, static_cast<int32_t>(height() - 2), changed), -1);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(isHovered(HitKind::ShortcutSwitch, 0));
}

// Names each run At100 or At150 after its scale.
INSTANTIATE_TEST_SUITE_P(Scales, HomeFrame, ::testing::Values(1.0f, 1.5f),
                         [](const auto& info) { return info.param == 1.0f ? "At100" : "At150"; });

} // namespace
} // namespace kestrove
