// The Home page painted into a bitmap at 100 % and 150 %, on a roomy and on a short
// window: every text is there, fits the box it was given and lies inside its card.
#include <windows.h>
#include "app/draw/gdiplus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/settings.h"
#include "home/home_page_layout.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"
#include "home/picker_editor.h"
#include "home/source_chips.h"
#include "home_test_support.h"

using namespace kestrove;

namespace {

// Held at namespace scope, so GDI+ is started before the first test paints and stays running until
// the program ends.
const kestrove::testing::GdiplusSession gdiplus;

// Compared with == against the drawn texts, so the spacing around the middle dot has to match
// exactly.
const wchar_t* const privacyLine = L"Your files never leave this PC  \u00B7  Privacy \u203A";

// What one paint produced: every text reported to the observer, the hit regions the page recorded,
// and the bitmap it drew into, owned here so it outlives the Graphics.
struct Painted {
    std::vector<DrawnText> texts;
    std::vector<HitRegion> hits;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

// Paints the Home page at a scale into a new PARGB bitmap of width by height device pixels
// (truncated to INT) while collecting each DrawnText, then restores the previous text observer so
// an outer recorder keeps working.
Painted paint(float width, float height, float scale)
{
    HomeWindowState& home = homeState();
    home.scale = scale;
    // Cleared so that the hits copied afterwards are only the ones this paint recorded.
    home.hits.clear();
    Painted painted;
    painted.bitmap = std::make_unique<Gdiplus::Bitmap>(static_cast<INT>(width), static_cast<INT>(height),
                                                       PixelFormat32bppPARGB);
    Gdiplus::Graphics g(painted.bitmap.get());
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // watchDrawnText returns the observer it replaces, which is put back once painting ends.
    TextObserver previous = watchDrawnText([&painted](const DrawnText& text) { painted.texts.push_back(text); });
    paintHomePage(g, width, height);
    watchDrawnText(previous);
    painted.hits = home.hits;
    return painted;
}

// Left and top edges must lie exactly inside the card; right and bottom get 0.5 px of slack, e.g.
// a card at X 32, width 976 accepts boxes ending at up to 1008.5.
bool inside(const Gdiplus::RectF& box, const HitBox& card)
{
    return box.X >= card.X && box.Y >= card.Y && box.X + box.Width <= card.X + card.Width + 0.5f &&
           box.Y + box.Height <= card.Y + card.Height + 0.5f;
}

struct LogicalSize {
    float width, height;
};

// The client area, in logical pixels, of the smallest window the user can drag to.
LogicalSize smallest(float scale)
{
    // On an empty rect AdjustWindowRectEx grows left and top negative and right and bottom
    // positive, so right − left and bottom − top are the frame's full width and height.
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const ClientSize outer = homeMinimumTrackSize(scale);
    // The frame is scaled and truncated like the outer size, then the difference is turned back
    // into logical pixels: with a 16 px wide frame at 1.5, (1500 − 24) / 1.5 = 984.
    return {static_cast<float>(outer.width - static_cast<int32_t>((frame.right - frame.left) * scale)) / scale,
            static_cast<float>(outer.height - static_cast<int32_t>((frame.bottom - frame.top) * scale)) / scale};
}

struct PaintCase {
    float scale;
    float width; // logical client size
    float height;
    // Index of the source chip selected before painting.
    int32_t chip;
};

} // namespace

TEST(HomePagePaint, TextsFitTheirBoxesAndCards)
{
    const PaintCase cases[] = {
        {1.0f, 1040, 720, 1},  // JPG: eleven rows
        {1.5f, 1040, 720, 1},
        // The smallest window: the rows shrink and the chip grid closes up.
        {1.0f, smallest(1).width, smallest(1).height, 0},
        {1.5f, smallest(1.5f).width, smallest(1.5f).height, 9}, // PDF: three rows
        {1.0f, 1400, 900, 26}, // OPUS
    };
    for (const PaintCase& c : cases) {
        const float s = c.scale;
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height << " at " << s << ", chip " << c.chip);
        // Settings are reset for each case, so the tiles come from defaults and not from an
        // earlier case or test.
        settings() = Settings{};
        homeState().selectedChip = c.chip;
        // The bitmap is in device pixels: the logical size times the scale.
        const float W = c.width * s;
        const float H = c.height * s;
        const Painted painted = paint(W, H, s);
        const std::vector<Tile> tiles = settings().tilesFor(selectedSourceFormat());
        // The layout is recomputed from the same tiles with no row being dragged, so it can be
        // compared with what the paint stored in the window state.
        const HomePageLayout l = homePageLayout(W, H, s, tiles.size(), RowDrag{});

        std::vector<std::wstring> expected = {
            L"Welcome to Kestrove,", L"a file converter software developed by Ruvi.",
            L"Drag a file in File Explorer, keep holding the mouse button and tap Shift. Drop it on a format.",
            L"Start Kestrove with Windows", L"Open log folder", privacyLine,
            L"Your picker",
            L"Choose the formats offered for each kind of file and their order. Drag rows to reorder.",
            L"WHEN I DRAG A\u2026", std::wstring(L"FORMATS FOR ") + formatName(selectedSourceFormat()), L"Show all",
            L"Reset order", L"LIVE PREVIEW  \u00B7  hover it"};
        // Every chip label is expected, not only the selected one.
        for (int32_t i = 0; i < sourceChipCount; ++i) expected.push_back(formatName(sourceChipFormat(i)));
        for (const Tile& tile : tiles) {
            expected.push_back(tileCaption(tile.target).label);
            // A sub-label is expected only when the caption has one.
            if (!tileCaption(tile.target).subLabel.empty()) expected.push_back(tileCaption(tile.target).subLabel);
        }
        for (const std::wstring& text : expected) {
            const bool found = std::any_of(painted.texts.begin(), painted.texts.end(),
                                           [&text](const DrawnText& drawn) { return drawn.text == text; });
            EXPECT_TRUE(found) << "missing: " << ::testing::PrintToString(text);
        }

        // Checks every drawn text, including any not in the expected list.
        for (const DrawnText& drawn : painted.texts) {
            const std::string name = ::testing::PrintToString(drawn.text);
            // Measured at its font, the text fits: nothing is cut with an ellipsis.
            EXPECT_LE(drawn.needed.Width, drawn.box.Width + 0.5f) << name;
            EXPECT_LE(drawn.needed.Height, drawn.box.Height + 0.5f) << name;
            EXPECT_TRUE(inside(drawn.box, l.welcomeCard) || inside(drawn.box, l.pickerCard)) << name << " leaves its card";
        }

        // The page's regions follow the top bar's (none here) in paint order.
        ASSERT_FALSE(painted.hits.empty());
        EXPECT_EQ(painted.hits.back().kind, HitKind::LivePreview);
        // The window remembers where the rows and the preview were drawn.
        EXPECT_FLOAT_EQ(homeState().rowHeight, l.rowHeight);
        EXPECT_FLOAT_EQ(homeState().tileListRect.Y, l.gridTop);
        // The preview holds at most nine tiles.
        EXPECT_EQ(homeState().previewLayout.tileCount, std::min<int32_t>(9, static_cast<int32_t>(tiles.size())));
    }
}

TEST(HomePagePaint, PreviewFollowsTheShownTiles)
{
    // A leading minus hides a tile: jpg70 is hidden and ico, listed first among the shown tiles,
    // leads the preview.
    settings() = parseSettings(L"tiles.jpg=-jpg70,ico,-png");
    homeState().selectedChip = 1;
    // Starts the preview on its first page, so targets[0] is the first shown tile.
    homeState().preview.page = 0;
    paint(1040, 720, 1);
    const MenuState& preview = homeState().preview;
    EXPECT_EQ(preview.fileName, L"Photo.jpg");
    EXPECT_TRUE(preview.keepBackground);
    // Nine targets even with one tile hidden; webp follows ico.
    ASSERT_EQ(preview.targets.size(), 9u);
    EXPECT_EQ(preview.targets[0].format, Format::ico);
    EXPECT_EQ(preview.targets[1].format, Format::webp);
    EXPECT_EQ(homeState().previewLayout.tileCount, 9);

    // Every tile hidden: the preview says so instead of drawing an empty picker.
    settings() = parseSettings(L"tiles.pdf=-docx,-rtf,-txt");
    homeState().selectedChip = 9;
    const Painted painted = paint(1040, 720, 1);
    EXPECT_TRUE(homeState().preview.targets.empty());
    EXPECT_TRUE(std::any_of(painted.texts.begin(), painted.texts.end(), [](const DrawnText& drawn) {
        return drawn.text == L"No formats shown for this file type.";
    }));
}
