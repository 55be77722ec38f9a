// The Servers, About and Privacy pages rendered to a bitmap: every text present and inside
// its card, at 100 %, 150 % and on the shortest window; and when the server check runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings.h"
#include "home/home_frame.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/info_texts.h"
#include "home/servers_page.h"
#include "home/servers_text.h"
#include "home_test_support.h"

namespace kestrove {
namespace {

using testing::Canvas;
using testing::TextRecorder;

// Five rows whose last flag is the paused argument; with paused true the Servers page sums them up
// as "2 of 5 servers are active".
std::vector<ServerStatus> fiveRows(bool paused)
{
    return statusRows({true, false, true, false, paused});
}

// Ignores the paused argument; these rows give "All servers are active".
std::vector<ServerStatus> allWorking(bool)
{
    return statusRows({true, true, true, true, false});
}

// name becomes the suffix of each parameterised test's name.
struct Size {
    const char* name;
    float scale;
    int32_t width, height;
};

// The client area of the smallest window the user can drag to, at a scale.
Size shortest(float scale)
{
    // Like the paint test's helper, but the client size stays in whole device pixels and is not
    // divided by the scale.
    RECT frame = {0, 0, 0, 0};
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    const ClientSize outer = homeMinimumTrackSize(scale);
    return {"shortest", scale, outer.width - static_cast<int32_t>((frame.right - frame.left) * scale),
            outer.height - static_cast<int32_t>((frame.bottom - frame.top) * scale)};
}

// Runs each page test once per Size; every run starts from reset state at that scale, with
// fiveRows as the server check.
class HomePages : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        testing::resetHomeState(GetParam().scale);
        replaceServerCheck(fiveRows);
    }
    // Back to scale 1 and no server check, so suites that run later start from defaults.
    void TearDown() override { testing::resetHomeState(1); }

    float s() const { return GetParam().scale; }
    // W and H are already device pixels, e.g. 1560 x 1080 at 150 %.
    float W() const { return static_cast<float>(GetParam().width); }
    float H() const { return static_cast<float>(GetParam().height); }

    // Each call paints into a fresh bitmap; its texts reach whichever TextRecorder is alive at the
    // time.
    void paintInto(HomePage page)
    {
        Gdiplus::Bitmap surface(GetParam().width, GetParam().height, PixelFormat32bppPARGB);
        Gdiplus::Graphics g(&surface);
        paintPage(page, g, W(), H());
    }

    // Each text needs no more room than its box (one-line texts would get an ellipsis,
    // paragraphs would run past their card) and lies inside one of the cards.
    // Texts in mayShorten may end with an ellipsis.
    void expectFitsCards(const TextRecorder& recorder, const std::vector<Gdiplus::RectF>& cards,
                         const std::vector<std::wstring>& mayShorten = {})
    {
        for (const DrawnText& t : recorder.texts()) {
            // Wide characters are narrowed only to label failure messages.
            const std::string name(t.text.begin(), t.text.end());
            const bool shortens = std::find(mayShorten.begin(), mayShorten.end(), t.text) != mayShorten.end();
            // Wrapping texts and texts allowed an ellipsis skip the size check, with 0.5 px of
            // slack for the rest.
            if (!t.wraps && !shortens) {
                EXPECT_LE(t.needed.Width, t.box.Width + 0.5f) << "cut: " << name;
                EXPECT_LE(t.needed.Height, t.box.Height + 0.5f) << "too tall: " << name;
            }
            // A wrapping paragraph's box may reach past its card, so only the height it needs is
            // held to the card's bottom.
            const float bottom = t.wraps ? t.box.Y + t.needed.Height : t.box.GetBottom();
            bool inside = false;
            // Lying inside any one of the cards is enough; left and top must be exact, right and
            // bottom get 0.5 px of slack.
            for (const Gdiplus::RectF& card : cards)
                inside |= t.box.X >= card.X && t.box.GetRight() <= card.GetRight() + 0.5f && t.box.Y >= card.Y &&
                          bottom <= card.GetBottom() + 0.5f;
            EXPECT_TRUE(inside) << "outside its card: " << name << " at " << t.box.X << "," << t.box.Y << " "
                                << t.box.Width << "x" << t.box.Height;
        }
    }
    void expectDrawn(const TextRecorder& recorder, const std::wstring& text)
    {
        EXPECT_NE(recorder.find(text), nullptr) << std::string(text.begin(), text.end());
    }

    // Built with the fixture, so GDI+ is running before SetUp and stays running until after
    // TearDown.
    testing::GdiplusSession gdiplus_;
};

TEST_P(HomePages, AboutShowsEveryTextInsideItsCards)
{
    TextRecorder recorder;
    paintInto(HomePage::About);
    for (const wchar_t* text : {L"Kestrove 1.0", L"What Kestrove converts",
                                L"A file converter for Windows. Drag a file, tap Shift, drop it on a format.",
                                L"Kestrove 1.0 is in its early stages. More updates are coming soon, and a Mac version "
                                L"is on the way."})
        expectDrawn(recorder, text);
    for (const AboutFact& fact : aboutFacts) {
        expectDrawn(recorder, fact.label);
        expectDrawn(recorder, fact.value);
    }
    size_t rows = 0;
    std::vector<std::wstring> rowTexts;
    for (const InfoColumn& column : aboutColumns) {
        expectDrawn(recorder, column.heading);
        for (size_t j = 0; j < column.count; ++j, ++rows) {
            expectDrawn(recorder, column.rows[j].text);
            // A non-empty title marks the rows whose texts may be cut on the narrowest window.
            if (*column.rows[j].title) {
                expectDrawn(recorder, column.rows[j].title);
                rowTexts.push_back(column.rows[j].text);
            }
        }
    }
    // Total rows across all About columns.
    EXPECT_EQ(rows, 33u);
    // The narrowest window cuts the longest row texts with an ellipsis; at the window's own
    // size every text fits.
    const bool narrowest = W() < 1040 * s();
    expectFitsCards(recorder,
                    {{32 * s(), 84 * s(), W() - 64 * s(), 190 * s()},
                     {56 * s(), 288 * s(), W() - 112 * s(), 34 * s()}, // the note pill between the cards
                     {32 * s(), 338 * s(), W() - 64 * s(), H() - 362 * s()}},
                    narrowest ? rowTexts : std::vector<std::wstring>{});
    EXPECT_TRUE(homeState().hits.empty()) << "About reacts to no click";
}

TEST_P(HomePages, PrivacyShowsEveryTextInsideItsCardsAndTheLicencesButton)
{
    TextRecorder recorder;
    paintInto(HomePage::Privacy);
    for (const wchar_t* text : {L"Your files stay on your PC", L"Legal notice", L"Open-source licences", legalNotice})
        expectDrawn(recorder, text);
    for (const InfoRow& tile : privacyTiles) {
        expectDrawn(recorder, tile.title);
        expectDrawn(recorder, tile.text);
        // Each paragraph ends inside its own tile.
        const DrawnText* text = recorder.find(tile.text);
        ASSERT_NE(text, nullptr);
        // Takes the tile's top as 32·s above the paragraph's box and its height as 86·s, e.g. at
        // 100 % the paragraph must end within 54 px of its box's top.
        EXPECT_LE(text->box.Y + text->needed.Height, text->box.Y - 32 * s() + 86 * s())
            << std::string(tile.title, tile.title + wcslen(tile.title));
    }
    // The notice keeps clear of the button beside it.
    EXPECT_LE(recorder.find(legalNotice)->box.GetRight(), W() - 244 * s());
    expectFitsCards(recorder, {{32 * s(), 84 * s(), W() - 64 * s(), 392 * s()},
                               {32 * s(), 496 * s(), W() - 64 * s(), H() - 520 * s()}});
    // The licences button is the only clickable region on Privacy.
    ASSERT_EQ(homeState().hits.size(), 1u);
    EXPECT_EQ(homeState().hits[0].kind, HitKind::OpenLicences);
    EXPECT_FLOAT_EQ(homeState().hits[0].rect.X, W() - 244 * s());
}

TEST_P(HomePages, ServersShowsEveryRowInsideItsCard)
{
    // Set before painting; the summary and the "Paused" label must then share one colour.
    settings().paused = true;
    TextRecorder recorder;
    paintInto(HomePage::Servers);
    const std::vector<ServerStatus> rows = fiveRows(true);
    for (const ServerStatus& row : rows) {
        expectDrawn(recorder, row.name);
        expectDrawn(recorder, serverSecondLine(row));
    }
    expectDrawn(recorder, L"Servers");
    expectDrawn(recorder, L"Check again");
    const DrawnText* summary = recorder.find(L"2 of 5 servers are active");
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->colour, 0xFF7A4A0Cu);
    const DrawnText* paused = recorder.find(L"Paused");
    ASSERT_NE(paused, nullptr);
    EXPECT_EQ(paused->colour, 0xFF7A4A0Cu);
    expectFitsCards(recorder, {{32 * s(), 84 * s(), W() - 64 * s(), H() - 108 * s()}}, {});
}

INSTANTIATE_TEST_SUITE_P(Sizes, HomePages,
                         ::testing::Values(Size{"At100", 1.0f, 1040, 720}, Size{"At150", 1.5f, 1560, 1080},
                                           Size{"ShortAt100", 1.0f, shortest(1).width, shortest(1).height},
                                           Size{"ShortAt150", 1.5f, shortest(1.5f).width, shortest(1.5f).height}),
                         [](const auto& info) { return std::string(info.param.name); });

class ServersCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::resetHomeState(1);
        replaceServerCheck([this](bool paused) {
            ++runs_;
            return rows_(paused);
        });
    }
    void TearDown() override { testing::resetHomeState(1); }
    void paint() { paintHomeFrame(canvas_.dc(), 1040, 720); }
    // Takes the page's value as its index into the hits, so the tabs must be the first regions
    // recorded, in HomePage order.
    void pressTab(HomePage page) { activateHit({homeState().hits[static_cast<size_t>(page)].rect, HitKind::Tab, static_cast<int32_t>(page)}); }
    void settle()
    {
        // Ticks the clock to the transition's full length so the slide finishes, then paints the
        // settled page.
        animationTick(homeState().transitionStartTick + transitionMs);
        paint();
    }
    // Returns the first Check again region, failing the test and returning an empty region if the
    // page drew none.
    HitRegion checkAgain() const
    {
        for (const HitRegion& hit : homeState().hits)
            if (hit.kind == HitKind::CheckAgain) return hit;
        ADD_FAILURE() << "no Check again";
        return {};
    }
    // The status dot on the Servers tab.
    uint32_t tabDot() const
    {
        // hits[3] is taken as the Servers tab; the pixel sampled is a fixed offset into it, where
        // the dot is drawn at 100 %.
        const HitBox tab = homeState().hits[3].rect;
        return canvas_.pixel(static_cast<int32_t>(tab.X + 74 + 3.5f), 36);
    }

    testing::GdiplusSession gdiplus_;
    // Same size as the frame painted by paint().
    Canvas canvas_{1040, 720};
    int runs_ = 0;
    // Picks the rows the check returns; a test can swap it between checks.
    std::vector<ServerStatus> (*rows_)(bool) = fiveRows;
};

TEST_F(ServersCheck, RunsOnceOnTheFirstVisitAndAgainOnlyWhenAsked)
{
    paint();
    EXPECT_EQ(runs_, 0) << "no dot and no check before the first visit";
    pressTab(HomePage::Servers);
    EXPECT_EQ(runs_, 1);
    paint();  // both snapshots rendered: the page finds the cache filled
    settle(); // painted directly
    EXPECT_EQ(runs_, 1);
    pressTab(HomePage::Servers); // the tab already shown
    paint();
    EXPECT_EQ(runs_, 1);
    // Each Check again runs the check at once, even when the cached rows are recent.
    activateHit(checkAgain());
    EXPECT_EQ(runs_, 2);
    activateHit(checkAgain());
    EXPECT_EQ(runs_, 3);
    pressTab(HomePage::About);
    settle();
    EXPECT_EQ(runs_, 3);
    // Coming back after leaving the page checks again.
    pressTab(HomePage::Servers);
    EXPECT_EQ(runs_, 4);
}

TEST_F(ServersCheck, FirstPaintOfTheOpenPageChecks)
{
    // Two paints with one run: the first fills the cache, the second reuses it.
    homeState().page = HomePage::Servers; // a window reopened on the Servers page, cache empty
    paint();
    paint();
    EXPECT_EQ(runs_, 1);
}

TEST_F(ServersCheck, TabDotFollowsTheLastCheckNotThePauseFlag)
{
    paint();
    pressTab(HomePage::Servers);
    paint();
    settle();
    EXPECT_EQ(tabDot(), 0xFFD98E2Bu) << "amber while a row is not ok";

    // The next check returns rows that are all working, so the dot and summary should change.
    rows_ = allWorking;
    activateHit(checkAgain());
    paint();
    EXPECT_EQ(tabDot(), 0xFF2E9E6Au);
    // Collects the texts of every paint from here on.
    TextRecorder recorder;
    paint();
    EXPECT_NE(recorder.find(L"All servers are active"), nullptr);

    // Pausing after the check changes neither the page nor the dot until the next check.
    settings().paused = true;
    paint();
    EXPECT_EQ(tabDot(), 0xFF2E9E6Au);
    EXPECT_NE(recorder.find(L"All servers are active"), nullptr);
}

} // namespace
} // namespace kestrove
