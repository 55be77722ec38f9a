// The picker painter checked on rendered pixels: geometry and alpha, not exact pictures
// (text and anti-aliasing differ between GDI+ versions).
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include "app/draw/picker_layout.h"
#include "picker_render.h"

namespace kestrove {
namespace {

using testing::alphaOf;
using testing::plainTargets;

// Black at alpha 1, which looks clear. Per-pixel-alpha layered windows on Windows pass mouse input
// through pixels of alpha 0, so the cleared area keeps a nonzero alpha.
constexpr uint32_t hitTestableClear = 0x01000000;

// A rendered picker's pixels, premultiplied as stored.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> argb;
    uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// Copies the canvas into a flat vector so that whole renders can be compared with a single ==.
Pixels renderPicker(const MenuLayout& layout, double scale, const MenuState& state, uint32_t background = 0)
{
    auto canvas = testing::renderPicker(layout, scale, state, background);
    Pixels p{canvas->width(), canvas->height(), {}};
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x)
            p.argb.push_back(canvas->at(x, y));
    }
    return p;
}

// Scales a length and rounds half up, matching the layout's rounding for positive lengths: px(1.5,
// 3) = 5, px(1.5, 17) = 26.
int px(double scale, double length) { return static_cast<int>(length * scale + 0.5); }

int channel(uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xFF); }

::testing::AssertionResult isPremultiplied(const Pixels& p)
{
    // In premultiplied storage no colour channel can exceed alpha; a larger value means an
    // unpremultiplied colour was written.
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            uint32_t v = p.at(x, y);
            int a = channel(v, 24);
            if (channel(v, 16) > a || channel(v, 8) > a || channel(v, 0) > a)
                return ::testing::AssertionFailure() << "colour above alpha at " << x << "," << y << ": " << std::hex << v;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult closeTo(uint32_t actual, uint32_t expected, int tolerance)
{
    // Alpha is compared with the same tolerance as the colour channels.
    for (int shift : {24, 16, 8, 0}) {
        if (std::abs(channel(actual, shift) - channel(expected, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

struct Bounds {
    // The starting values make an empty result visible as left > right and top > bottom.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
};

Bounds boundsOfAlphaAtLeast(const Pixels& p, uint32_t threshold)
{
    Bounds b;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (alphaOf(p.at(x, y)) >= threshold) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
        }
    }
    return b;
}

// The band along the window's edges that neither the panel nor its shadow reaches.
::testing::AssertionResult edgeBandIs(const Pixels& p, int band, uint32_t expected)
{
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // With band = height / 2 the band covers every pixel, so the call checks the whole
            // picture.
            bool inBand = x < band || y < band || x >= p.width - band || y >= p.height - band;
            if (inBand && p.at(x, y) != expected)
                return ::testing::AssertionFailure() << std::hex << p.at(x, y) << " at " << std::dec << x << "," << y;
        }
    }
    return ::testing::AssertionSuccess();
}

MenuState stateWith(size_t targets)
{
    MenuState state;
    state.fileName = L"holiday.jpg";
    state.targets = plainTargets(targets);
    return state;
}

struct WhiteRun {
    int start;
    int end; // inclusive
};

// Runs of pure white on a row: the header's chips.
std::vector<WhiteRun> whiteRuns(const Pixels& p, int y)
{
    std::vector<WhiteRun> runs;
    for (int x = 0; x < p.width; ++x) {
        if (p.at(x, y) != 0xFFFFFFFF)
            continue;
        // A white pixel directly after the current run extends it; any other white pixel starts a
        // new run.
        if (!runs.empty() && runs.back().end == x - 1)
            runs.back().end = x;
        else
            runs.push_back({x, x});
    }
    return runs;
}

int chipTop(const MenuLayout& l, double scale, bool headerAtBottom)
{
    int top = headerAtBottom ? l.height - l.margin - l.headerHeight : l.margin;
    // Centres a 34-unit chip in the header band and truncates: at scale 1, 14 + (56 − 34) / 2 =
    // 25; at 1.5, 21 + 16 = 37.
    return top + static_cast<int>((l.headerHeight - 34 * scale) * 0.5);
}

TEST(PickerPainter, SettledPanelFillsItsRectangleWithOpaqueTilesAndHitTestableMargins)
{
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MenuLayout l = menuLayoutForScale(scale);
        Pixels p = renderPicker(l, scale, stateWith(9));
        EXPECT_TRUE(isPremultiplied(p));
        EXPECT_TRUE(edgeBandIs(p, px(scale, 3), hitTestableClear));

        // The panel is the only mostly-opaque thing; its shadow stays faint.
        Bounds b = boundsOfAlphaAtLeast(p, 0x80);
        EXPECT_NEAR(b.left, l.margin, 1);
        EXPECT_NEAR(b.top, l.margin, 1);
        EXPECT_NEAR(b.right, l.width - l.margin - 1, 1);
        EXPECT_NEAR(b.bottom, l.height - l.margin - 1, 1);

        // Tiles are opaque paper; the panel between them is slightly translucent glass.
        for (int32_t i = 0; i < 9; ++i) {
            TileRect r = slotRect(l, false, 9, i);
            EXPECT_EQ(alphaOf(p.at(r.x + r.width / 2, r.y + r.height / 2)), 0xFFu) << "slot " << i;
            // The second sample sits 8 units in from the left and 7 up from the bottom, so the
            // tile's rounded corners are covered.
            EXPECT_EQ(alphaOf(p.at(r.x + px(scale, 8), r.y + r.height - px(scale, 7))), 0xFFu) << "slot " << i;
        }
        TileRect first = slotRect(l, false, 9, 0);
        // Sampled halfway across the gap between slots 0 and 1, at the tiles' middle height.
        uint32_t gapAlpha = alphaOf(p.at(first.x + first.width + l.gap / 2, first.y + first.height / 2));
        EXPECT_GE(gapAlpha, 0xE0u);
        EXPECT_LT(gapAlpha, 0xFFu);
    }
}

TEST(PickerPainter, KeepBackgroundLeavesWhatIsOutsideThePanelOtherwiseItBecomesAlphaOne)
{
    const uint32_t desk = 0xFF204080;
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MenuLayout l = menuLayoutForScale(scale);
        MenuState state = stateWith(5);
        state.keepBackground = true;
        Pixels kept = renderPicker(l, scale, state, desk);
        EXPECT_TRUE(edgeBandIs(kept, px(scale, 3), desk));
        EXPECT_TRUE(isPremultiplied(kept));

        state.keepBackground = false;
        Pixels cleared = renderPicker(l, scale, state, desk);
        EXPECT_TRUE(edgeBandIs(cleared, px(scale, 3), hitTestableClear));
        // Inside, the panel looks the same either way where it is opaque: on a tile.
        TileRect r = slotRect(l, false, 5, 0);
        // Sampled 5 pixels in and 6 up from the bottom, on the opaque tile, where the desk colour
        // cannot show through.
        EXPECT_EQ(kept.at(r.x + 5, r.y + r.height - 6), cleared.at(r.x + 5, r.y + r.height - 6));
    }
}

TEST(PickerPainter, PopInGrowsFromItsOriginAndFadesIn)
{
    MenuLayout l = menuLayoutForScale(1.0);
    MenuState state = stateWith(9);

    state.appear = 0;
    Pixels hidden = renderPicker(l, 1.0, state);
    EXPECT_TRUE(edgeBandIs(hidden, l.height / 2, hitTestableClear)) << "nothing visible at appear 0";

    state.appear = 1;
    Pixels settled = renderPicker(l, 1.0, state);
    state.appear = 0.999f;
    // From 0.999 on, the render must match the settled one pixel for pixel.
    EXPECT_EQ(renderPicker(l, 1.0, state).argb, settled.argb) << "drawn directly from 0.999 on";

    // At 0.25 the panel is about 96.6 % of its size, grown from the top-left corner, and
    // about 72.5 % opaque.
    state.appear = 0.25f;
    state.originX = 0;
    state.originY = 0;
    Pixels growing = renderPicker(l, 1.0, state);
    EXPECT_TRUE(isPremultiplied(growing));
    // k is popInScale(0.25) from the motion test. With the origin at 0,0 every coordinate shrinks
    // by k, so the left edge is expected near 14 · 0.9655 ≈ 13.5.
    const double k = 0.9655;
    Bounds b = boundsOfAlphaAtLeast(growing, 0x60);
    EXPECT_NEAR(b.left, l.margin * k, 2);
    EXPECT_NEAR(b.top, l.margin * k, 2);
    EXPECT_NEAR(b.right, (l.width - l.margin) * k, 2);
    EXPECT_NEAR(b.bottom, (l.height - l.margin) * k, 2);
    TileRect r = slotRect(l, false, 9, 6);
    uint32_t tileAlpha = alphaOf(growing.at(static_cast<int>((r.x + r.width / 2) * k),
                                                  static_cast<int>((r.y + r.height / 2) * k)));
    // popInOpacity(0.25) ≈ 0.7254, so a tile's alpha should be about 185.
    EXPECT_NEAR(tileAlpha, 255 * 0.7254, 3);
}

TEST(PickerPainter, HoverLiftsAndTintsTheTileHalfwayAtHalfHover)
{
    const uint32_t accentSoft = Palette{}.accentSoft;
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MenuLayout l = menuLayoutForScale(scale);
        MenuState state = stateWith(9);
        TileRect r = slotRect(l, false, 9, 2);
        int paperX = r.x + px(scale, 8);
        int paperY = r.y + r.height - px(scale, 8);
        int aboveTop = r.y - px(scale, 3);
        int leftOfEdge = r.x - px(scale, 1);
        int midX = r.x + r.width / 2;
        int midY = r.y + r.height / 2;

        Pixels rest = renderPicker(l, scale, state);
        state.hover[2] = 1;
        Pixels full = renderPicker(l, scale, state);
        state.hover[2] = 0.5f;
        Pixels half = renderPicker(l, scale, state);

        // A resting tile's paper is near 0xFFF6F8FB; fully hovered it takes the palette's
        // accentSoft.
        EXPECT_TRUE(closeTo(rest.at(paperX, paperY), 0xFFF6F8FB, 6));
        EXPECT_TRUE(closeTo(full.at(paperX, paperY), accentSoft, 2));
        uint32_t a = rest.at(paperX, paperY);
        uint32_t c = full.at(paperX, paperY);
        uint32_t halfway = 0xFF000000;
        for (int shift : {16, 8, 0})
            halfway |= static_cast<uint32_t>((channel(a, shift) + channel(c, shift) + 1) / 2) << shift;
        EXPECT_TRUE(closeTo(half.at(paperX, paperY), halfway, 2));

        // The lifted tile reaches above and beside its resting place.
        EXPECT_LT(alphaOf(rest.at(midX, aboveTop)), 0xFFu);
        EXPECT_EQ(alphaOf(full.at(midX, aboveTop)), 0xFFu);
        EXPECT_LT(alphaOf(rest.at(leftOfEdge, midY)), 0xFFu);
        EXPECT_EQ(alphaOf(full.at(leftOfEdge, midY)), 0xFFu);
        EXPECT_TRUE(isPremultiplied(half));

        // Other tiles don't move.
        TileRect other = slotRect(l, false, 9, 7);
        EXPECT_EQ(full.at(other.x + 5, other.y + other.height - 6), rest.at(other.x + 5, other.y + other.height - 6));
    }
}

int accentPixelsOnRow(const Pixels& p, int y)
{
    int count = 0;
    for (int x = 0; x < p.width; ++x)
        count += closeTo(p.at(x, y), Palette{}.accent, 14) ? 1 : 0;
    return count;
}

TEST(PickerPainter, MoreDwellFillsTheProgressBarAcrossItsShareOfTheInnerWidth)
{
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MenuLayout l = menuLayoutForScale(scale);
        MenuState state = stateWith(10);
        // With 10 targets, page 0 holds 8 targets, and slot 8 is the more slot.
        int32_t more = 8;
        ASSERT_EQ(slotTile(10, 0, more), moreSlot);
        TileRect r = slotRect(l, false, 9, more);
        auto s = static_cast<float>(scale);
        float lifted = 2 * s;
        // This row and width follow from the hovered tile growing 2·scale on each side. At scale 1
        // the row is int(138 − 2 − 2.5 + 58 + 4 − 3) = 192, and the inner width is 84 + 4 − 22 =
        // 66, so half dwell expects about 33 accent pixels.
        int barRow = static_cast<int>(r.y - lifted - 2.5f * s + r.height + 2 * lifted - 3 * s);
        int inner = static_cast<int>(r.width + 2 * lifted - 22 * s);

        state.hoveredSlot = more;
        state.hover[more] = 1;
        state.moreDwell = 0.5f;
        EXPECT_NEAR(accentPixelsOnRow(renderPicker(l, scale, state), barRow), inner * 0.5, 2);
        state.moreDwell = 0;
        EXPECT_EQ(accentPixelsOnRow(renderPicker(l, scale, state), barRow), 0);
        state.moreDwell = 0.5f; // dwell without the drag over the slot shows no bar
        state.hoveredSlot = 3;
        EXPECT_EQ(accentPixelsOnRow(renderPicker(l, scale, state), barRow), 0);
    }
}

TEST(PickerPainter, HeaderChipsSitInTheHeaderBandAtTheTopOrTheBottom)
{
    for (double scale : {1.0, 1.5}) {
        for (bool atBottom : {false, true}) {
            SCOPED_TRACE(::testing::Message() << scale << (atBottom ? " bottom" : " top"));
            MenuLayout l = menuLayoutForScale(scale);
            MenuState state = stateWith(9);
            state.headerAtBottom = atBottom;
            Pixels p = renderPicker(l, scale, state);
            // Three units below the chip's top, inside both white chips.
            std::vector<WhiteRun> runs = whiteRuns(p, chipTop(l, scale, atBottom) + px(scale, 3));
            ASSERT_EQ(runs.size(), 2u) << "the \"Convert to\" chip and the file chip";
            // The first chip starts about 8 units in from the pad, and the second must end before
            // the right pad.
            EXPECT_NEAR(runs[0].start, l.margin + l.pad + 8 * scale, 3 * scale);
            EXPECT_LT(runs[1].end, l.width - l.margin - l.pad);
            // No chip in the band on the other side.
            EXPECT_TRUE(whiteRuns(p, chipTop(l, scale, !atBottom) + px(scale, 3)).empty());
        }
    }
}

TEST(PickerPainter, FileChipShowsTheThumbnailOrTheLogoSquareAndYieldsToThePageDots)
{
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MenuLayout l = menuLayoutForScale(scale);
        int row = chipTop(l, scale, false) + px(scale, 3);
        int middle = chipTop(l, scale, false) + px(scale, 17);

        MenuState state = stateWith(3);
        Pixels plain = renderPicker(l, scale, state);
        std::vector<WhiteRun> runs = whiteRuns(plain, row);
        ASSERT_EQ(runs.size(), 2u);
        // The chip's rounded corner starts the run a little right of the chip's edge.
        int chipLeft = runs[1].start - px(scale, 4);
        // Seven units into the file chip, without a thumbnail, the logo square should show near
        // 0xFFE8EEF6.
        EXPECT_TRUE(closeTo(plain.at(chipLeft + px(scale, 7), middle), 0xFFE8EEF6, 3));

        // A solid red bitmap stands in for the thumbnail, so any red inside the chip must come
        // from it.
        Gdiplus::Bitmap red(40, 20, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&red);
            g.Clear(Gdiplus::Color(0xFFFF0000));
        }
        state.thumbnail = &red;
        Pixels withPicture = renderPicker(l, scale, state);
        EXPECT_TRUE(closeTo(withPicture.at(chipLeft + px(scale, 18), middle), 0xFFFF0000, 4));
        EXPECT_TRUE(closeTo(withPicture.at(chipLeft + px(scale, 7), middle), 0xFFFF0000, 4));

        // A long name fills the room up to the pad and is cut there.
        state.thumbnail = nullptr;
        state.fileName = std::wstring(200, L'w') + L".jpg";
        runs = whiteRuns(renderPicker(l, scale, state), row);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_LE(runs[1].end, l.width - l.margin - l.pad);
        // The cut name must end within 12 units of the right pad, neither beyond it nor well short
        // of it.
        EXPECT_GE(runs[1].end, l.width - l.margin - l.pad - px(scale, 12));

        // So many pages that their dots leave no room: only the "Convert to" chip.
        state.targets = plainTargets(200);
        EXPECT_EQ(whiteRuns(renderPicker(l, scale, state), row).size(), 1u);
    }
}

TEST(PickerPainter, EmptyTargetsDrawThePanelWithoutTiles)
{
    MenuLayout l = menuLayoutForScale(1.0);
    Pixels p = renderPicker(l, 1.0, stateWith(0));
    TileRect r = slotRect(l, false, 9, 4);
    // With no targets, slot 4's place shows only glass, below full alpha, while both header chips
    // remain.
    EXPECT_LT(alphaOf(p.at(r.x + r.width / 2, r.y + r.height / 2)), 0xFFu);
    EXPECT_EQ(whiteRuns(p, chipTop(l, 1.0, false) + 3).size(), 2u);
}

TEST(PickerPainter, SlidingPagesStayInsideThePanel)
{
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        MenuLayout l = menuLayoutForScale(scale);
        MenuState state = stateWith(20);
        state.previousPage = 0;
        state.page = 1;
        // Half-way through, both pages are translucent and shifted sideways, cut at the
        // panel's edge: the old page's first tile has moved left and faded.
        state.pageSlide = 0.5f;
        Pixels p = renderPicker(l, scale, state);
        EXPECT_TRUE(edgeBandIs(p, px(scale, 3), hitTestableClear));
        EXPECT_TRUE(isPremultiplied(p));
        TileRect r = slotRect(l, false, 9, 4);
        EXPECT_LT(alphaOf(p.at(r.x + r.width / 2, r.y + r.height / 2)), 0xFFu);
    }
}

} // namespace
} // namespace kestrove
