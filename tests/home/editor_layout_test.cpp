// The Home page's layout at 100 % and 150 %: rows shrink to fit a short window, every
// control of a row lies inside it, and nothing runs into its neighbour.
#include "home/home_page_layout.h"

#include <gtest/gtest.h>

#include "home/preview_paging.h"

using namespace kestrove;

namespace {

constexpr float slack = 0.01f;

bool inside(const HitBox& inner, const HitBox& outer)
{
    return inner.X >= outer.X - slack && inner.Y >= outer.Y - slack && rightOf(inner) <= rightOf(outer) + slack &&
           bottomOf(inner) <= bottomOf(outer) + slack;
}

bool apart(const HitBox& a, const HitBox& b)
{
    return rightOf(a) <= b.X + slack || rightOf(b) <= a.X + slack || bottomOf(a) <= b.Y + slack ||
           bottomOf(b) <= a.Y + slack;
}

struct LayoutCase {
    float scale;
    float width;  // logical client size
    float height;
    size_t rows;
    float rowHeight; // logical
};

} // namespace

TEST(HomePageLayout, RowsFitTheCardAtEveryScale)
{
    const LayoutCase cases[] = {
        {1.0f, 1040, 720, 10, 29.4f},  // the size the window opens with: ten rows already shrink
        {1.0f, 1040, 720, 3, 31},
        {1.0f, 1040, 900, 11, 31},
        {1.0f, 1040, 700, 11, 24.909f}, // short window
        {1.0f, 1200, 560, 11, 12.182f},  // shorter than the window allows: still inside the card
        {1.5f, 1040, 720, 11, 26.727f},
        {1.5f, 1040, 700, 10, 27.4f},
        {1.5f, 1400, 1000, 6, 31},
        {1.0f, 1040, 720, 1, 31},
        {1.0f, 1040, 720, 0, 31},
    };
    for (const LayoutCase& c : cases) {
        const float s = c.scale;
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << s << ", " << c.rows << " rows");
        const HomePageLayout l = homePageLayout(c.width * s, c.height * s, s, c.rows, RowDrag{});
        EXPECT_NEAR(l.rowHeight, c.rowHeight * s, 0.01f * s);
        ASSERT_EQ(l.rows.size(), c.rows);
        EXPECT_NEAR(l.tileList.Height, l.rowHeight * static_cast<float>(c.rows), 0.01f);
        // The list ends above the card's bottom margin.
        EXPECT_LE(bottomOf(l.tileList), l.cardBottom - 18 * s + slack);
        for (size_t j = 0; j < l.rows.size(); ++j) {
            const EditorRow& row = l.rows[j];
            EXPECT_EQ(row.row, static_cast<int32_t>(j));
            EXPECT_TRUE(inside(row.background, l.tileList)) << "row " << j;
            EXPECT_TRUE(inside(row.checkboxRegion, row.background)) << "row " << j;
            EXPECT_TRUE(inside(row.up, row.background)) << "row " << j;
            EXPECT_TRUE(inside(row.down, row.background)) << "row " << j;
            EXPECT_TRUE(apart(row.up, row.down)) << "row " << j;
            EXPECT_TRUE(apart(row.checkboxRegion, row.up)) << "row " << j;
            if (j > 0) {
                EXPECT_LE(bottomOf(l.rows[j - 1].background), row.background.Y + slack) << "row " << j;
            }
            // The checkbox is centred on the row.
            EXPECT_NEAR(row.checkbox.Y + row.checkbox.Height / 2, row.centreY, 0.01f);
        }
        // The chip grid stays left of the list, the buttons above it, the preview right of it.
        for (const HitBox& chip : l.chips) EXPECT_LE(rightOf(chip), l.listLeft + slack);
        EXPECT_TRUE(apart(l.showAll, l.resetOrder));
        EXPECT_LE(rightOf(l.resetOrder), l.listRight + slack);
        EXPECT_LE(bottomOf(l.showAll), l.gridTop + slack);
        EXPECT_GE(l.previewPanel.X, l.listRight + slack);
        EXPECT_NEAR(rightOf(l.previewPanel), rightOf(l.pickerCard) - 28 * s, 0.01f);
        EXPECT_TRUE(inside(l.previewRect, l.previewPanel));
        EXPECT_TRUE(inside(l.previewPanel, l.pickerCard));
        EXPECT_TRUE(inside(l.privacyLink, l.welcomeCard));
        EXPECT_TRUE(apart(l.logFolderButton, l.privacyLink));
        EXPECT_TRUE(apart(l.startSwitchRegion, l.logFolderButton));
    }
}

TEST(HomePageLayout, ChipGridClosesUpOnlyOnShortWindows)
{
    struct ChipCase {
        float scale;
        float height; // logical client height
        bool full;    // the chips keep their 31 pitch and 26 height
    };
    // The smallest window, 1000 × 700 outside, leaves about 661 of client height under a
    // standard caption and borders.
    const ChipCase cases[] = {
        {1.0f, 720, true}, {1.0f, 700, true}, {1.0f, 684, false}, {1.0f, 661, false}, {1.0f, 640, false}, // shorter than the window allows
        {1.5f, 720, true}, {1.5f, 700, true}, {1.5f, 684, false}, {1.5f, 661, false}, {1.5f, 640, false},
    };
    for (const ChipCase& c : cases) {
        const float s = c.scale;
        SCOPED_TRACE(testing::Message() << "1000 x " << c.height << " at " << s);
        const HomePageLayout l = homePageLayout(1000 * s, c.height * s, s, 11, RowDrag{});
        for (int32_t i = 0; i < sourceChipCount; ++i) {
            const HitBox& chip = l.chips[i];
            EXPECT_TRUE(inside(chip, l.pickerCard)) << "chip " << i;
            // The grid ends where the tile list may end, above the card's bottom margin.
            EXPECT_LE(bottomOf(chip), l.cardBottom - 18 * s + slack) << "chip " << i;
            EXPECT_FLOAT_EQ(chip.Width, 51 * s);
            if (c.height >= 661) {
                EXPECT_GE(chip.Height, 20 * s) << "chip " << i; // still room for its label
            }
            if (c.full) {
                EXPECT_FLOAT_EQ(chip.Height, 26 * s);
            }
            for (int32_t k = 0; k < i; ++k) EXPECT_TRUE(apart(chip, l.chips[k])) << "chips " << k << " and " << i;
        }
        // Rows below one another keep a gap of 5.
        const HitBox& png = l.chips[0];
        const HitBox& heic = l.chips[4];
        EXPECT_NEAR(heic.Y - bottomOf(png), 5 * s, 0.01f);
        EXPECT_FLOAT_EQ(png.Y, l.gridTop);
        if (c.full) {
            EXPECT_FLOAT_EQ(heic.Y - png.Y, 31 * s);
        }
    }
}

TEST(HomePageLayout, PreviewIsThePickerScaledIntoItsPanel)
{
    // At the window's own size the panel is 330 × 256 and the picker fits by its height.
    const HomePageLayout l = homePageLayout(1040, 720, 1, 10, RowDrag{});
    EXPECT_FLOAT_EQ(l.previewPanel.Width, 330);
    EXPECT_FLOAT_EQ(l.previewPanel.Height, 284);
    EXPECT_NEAR(l.previewScale, (330.0f - 16) / 516, 1e-6);
    // Lengths round half up; the window adds a margin on each side of the header too.
    EXPECT_EQ(l.preview.tileWidth, 51);
    EXPECT_EQ(l.preview.gap, 6);
    EXPECT_EQ(l.preview.margin, 9);
    EXPECT_EQ(l.preview.width, 5 * 51 + 4 * 6 + 4 * 9);
    EXPECT_FLOAT_EQ(l.previewRect.X, l.previewPanel.X + (330 - static_cast<float>(l.preview.width)) / 2);

    // At 150 % the whole page scales: the same proportions.
    const HomePageLayout big = homePageLayout(1560, 1080, 1.5f, 10, RowDrag{});
    EXPECT_NEAR(big.previewScale, l.previewScale * 1.5f, 1e-5);
    EXPECT_FLOAT_EQ(big.rowHeight, l.rowHeight * 1.5f);
}

TEST(HomePageLayout, DraggedRowFloatsUnderThePointer)
{
    RowDrag drag;
    const HomePageLayout before = homePageLayout(1040, 720, 1, 10, drag);
    ASSERT_TRUE(pressRow(drag, 2, before.rows[2].background.Y + 6, {before.gridTop, before.rowHeight}, 10));
    moveRow(drag, 600, {before.gridTop, before.rowHeight}, 10);
    const HomePageLayout l = homePageLayout(1040, 720, 1, 10, drag);
    ASSERT_TRUE(l.floating);
    ASSERT_EQ(l.rows.size(), 9u); // the dragged row has no controls while it floats
    EXPECT_FLOAT_EQ(l.floatingRow.Y, 600 - 6);
    EXPECT_FLOAT_EQ(l.floatingRow.Height, l.rowHeight);
    // Slot 7 (under y = 600) stays free; the rows between close up.
    std::vector<int32_t> tops;
    for (const EditorRow& row : l.rows) tops.push_back(static_cast<int32_t>((row.background.Y - l.gridTop) / l.rowHeight + 0.5f));
    EXPECT_EQ(tops, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 8, 9}));
}

TEST(HomePageLayout, ControlsOfARowAreHitBeforeTheRow)
{
    for (float s : {1.0f, 1.5f}) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        const HomePageLayout l = homePageLayout(1040 * s, 700 * s, s, 11, RowDrag{});
        const std::vector<HitRegion> hits = homePageRegions(l);
        auto hitAt = [&hits](float x, float y) -> std::pair<HitKind, int32_t> {
            const int32_t i = hitTestRegions(hits, x, y);
            if (i < 0) return {HitKind::Tab, -1};
            return {hits[static_cast<size_t>(i)].kind, hits[static_cast<size_t>(i)].index};
        };
        using Hit = std::pair<HitKind, int32_t>;
        const EditorRow& row = l.rows[4];
        const float middle = row.centreY;
        EXPECT_EQ(hitAt(row.checkbox.X + 8 * s, middle), Hit(HitKind::TileCheckbox, 4));
        EXPECT_EQ(hitAt(row.checkboxRegion.X + 1, row.background.Y + 1), Hit(HitKind::TileCheckbox, 4));
        EXPECT_EQ(hitAt(row.up.X + 12 * s, middle), Hit(HitKind::MoveUp, 4));
        EXPECT_EQ(hitAt(row.down.X + 12 * s, middle), Hit(HitKind::MoveDown, 4));
        EXPECT_EQ(hitAt(l.listLeft + 90 * s, middle), Hit(HitKind::TileRow, 4)); // on its label
        EXPECT_EQ(hitAt(l.listLeft + 5 * s, middle), Hit(HitKind::TileRow, 4));  // on the handle
        // The 4s gap under a row belongs to no row.
        EXPECT_EQ(hitAt(l.listLeft + 90 * s, bottomOf(row.background) + 1 * s), Hit(HitKind::Tab, -1));
        EXPECT_EQ(hitAt(l.chips[5].X + 2, l.chips[5].Y + 2), Hit(HitKind::SourceChip, 5));
        EXPECT_EQ(hitAt(l.showAll.X + 2, l.showAll.Y + 2), Hit(HitKind::ShowAll, 0));
        EXPECT_EQ(hitAt(l.resetOrder.X + 2, l.resetOrder.Y + 2), Hit(HitKind::ResetOrder, 0));
        EXPECT_EQ(hitAt(l.previewRect.X + 4, l.previewRect.Y + 4), Hit(HitKind::LivePreview, 0));
        EXPECT_EQ(hitAt(l.startSwitchRegion.X + 200 * s, l.startSwitchRegion.Y + 15 * s), Hit(HitKind::StartWithWindows, 0));
        EXPECT_EQ(hitAt(l.privacyLink.X + 300 * s, l.privacyLink.Y + 15 * s), Hit(HitKind::PrivacyLink, 0));
    }
}

TEST(HomePageLayout, MoreInThePreviewTurnsItsPage)
{
    for (float s : {1.0f, 1.5f}) {
        SCOPED_TRACE(testing::Message() << "scale " << s);
        const HomePageLayout l = homePageLayout(1040 * s, 720 * s, s, 11, RowDrag{});
        const std::vector<HitRegion> hits = homePageRegions(l);
        int32_t page = 0;
        int32_t previous = 0;
        // The pointer over a slot of the preview, as the window's hover test finds it.
        auto slotUnder = [&l, &page](int32_t slot, int32_t dx, int32_t dy) {
            const int32_t slots = previewSlotCount(11, page);
            const TileRect tile = slotRect(l.preview, false, slots, slot);
            const float x = l.previewRect.X + static_cast<float>(tile.x + dx);
            const float y = l.previewRect.Y + static_cast<float>(tile.y + dy);
            return std::pair{hitSlot(l.preview, false, slots, static_cast<int32_t>(x - l.previewRect.X),
                                     static_cast<int32_t>(y - l.previewRect.Y)),
                             std::pair{x, y}};
        };
        auto [more, point] = slotUnder(8, 5, 5);
        EXPECT_EQ(more, 8);
        const int32_t hit = hitTestRegions(hits, point.first, point.second);
        ASSERT_GE(hit, 0);
        EXPECT_EQ(hits[static_cast<size_t>(hit)].kind, HitKind::LivePreview);
        ASSERT_TRUE(clickPreview(11, more, page, previous));
        EXPECT_EQ(page, 1);
        // On the second page More is the fourth slot; the first slot is a tile and does nothing.
        EXPECT_EQ(slotUnder(3, 1, 1).first, 3);
        EXPECT_FALSE(clickPreview(11, slotUnder(0, 1, 1).first, page, previous));
        EXPECT_TRUE(clickPreview(11, slotUnder(3, 1, 1).first, page, previous));
        EXPECT_EQ(page, 0);
    }
}
