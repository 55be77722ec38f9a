// The Servers page: one summary line and a row per conversion back-end, from the last check.
#include <windows.h>
#include "app/draw/gdiplus.h"

#include <algorithm>

#include "core/settings.h"
#include "core/status.h"
#include "home/home_draw.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"
#include "home/servers_page.h"
#include "home/servers_text.h"

namespace kestrove {
namespace {

// Function-local static: it starts as serverStatuses on first use, and every call returns the same
// object for replaceServerCheck to swap.
ServerCheck& serverCheck()
{
    static ServerCheck check = serverStatuses;
    return check;
}

} // namespace

ServerCheck replaceServerCheck(ServerCheck check)
{
    // The old check is moved out before the slot is overwritten, so it can be returned; an empty
    // check passed in puts serverStatuses back.
    ServerCheck previous = std::move(serverCheck());
    serverCheck() = check ? std::move(check) : ServerCheck(serverStatuses);
    return previous;
}

// Runs the current check with the paused setting and replaces the cached rows that the page
// paints.
void runServerCheck() { homeState().serverCache = serverCheck()(settings().paused); }

void paintServersPage(Gdiplus::Graphics& g, float W, float H)
{
    HomeWindowState& home = homeState();
    const Palette& palette = home.palette;
    const float s = home.scale;
    // The check runs during paint only while the cache is empty; a check that yields no rows
    // leaves it empty, so it runs again on each paint.
    if (home.serverCache.empty())
        runServerCheck();
    const std::vector<ServerStatus>& rows = home.serverCache;

    drawCard(g, Gdiplus::RectF(32 * s, 84 * s, W - 64 * s, H - 108 * s), 18 * s);
    drawBoldText(g, L"Servers", 22, palette.ink, Gdiplus::RectF(60 * s, 104 * s, 300 * s, 32 * s), alignNear, true);
    drawText(g, L"Kestrove's conversion servers run inside this PC. They work offline: nothing is sent over the internet.",
             13, palette.muted, Gdiplus::RectF(60 * s, 138 * s, W - 324 * s, 22 * s), alignNear);

    const ServerSummary summary = serverSummary(rows);
    // The summary uses an active row's colours when all servers are active and a paused row's
    // colours otherwise.
    fillRounded(g, Gdiplus::RectF(60 * s, 172 * s, 300 * s, 34 * s), 17 * s, summary.allActive ? 0xFFE8F4EE : 0xFFFBF0E0);
    fillDot(g, Gdiplus::RectF(76 * s, 185 * s, 8 * s, 8 * s), summary.allActive ? 0xFF2E9E6A : 0xFFD98E2B);
    drawBoldText(g, summary.text, 13.5f, summary.allActive ? 0xFF1E5B40 : 0xFF7A4A0C,
                 Gdiplus::RectF(94 * s, 172 * s, 260 * s, 34 * s), alignNear);

    const Gdiplus::RectF checkAgain(W - 200 * s, 108 * s, 140 * s, 32 * s);
    drawPillButton(g, checkAgain, L"Check again", isHovered(HitKind::CheckAgain, 0));
    home.hits.push_back({checkAgain, HitKind::CheckAgain, 0});

    // Rows stand 88s apart; on a window too short for all of them they move closer together
    // and shrink, so the last row still ends inside the card.
    const float x = 60 * s;
    const float w = W - 120 * s;
    const float cardBottom = H - 24 * s;
    const auto k = static_cast<float>(rows.size());
    // The space from the first row's top at 224s to 28s above the card's bottom, plus the 10s gap
    // the last row doesn't need, is shared among the rows, at most 88s each; the empty check
    // avoids dividing by zero. For H = 600, s = 1 and 4 rows: (576 − 28 − 224 + 10) / 4 = 83.5, so
    // h = 73.5 and the last row ends at 548.
    const float pitch = rows.empty() ? 88 * s : std::min(88 * s, (cardBottom - 28 * s - 224 * s + 10 * s) / k);
    const float h = pitch - 10 * s;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ServerStatus& row = rows[i];
        const float y = 224 * s + pitch * static_cast<float>(i);
        // m is the row's vertical centre; the disc, both text lines and the pill are placed around
        // it, so they stay centred as h shrinks.
        const float m = y + h / 2;
        const ServerColours colours = serverColours(serverState(row));
        fillRounded(g, Gdiplus::RectF(x, y, w, h), 12 * s, 0xFFF5F8FC);
        // A 22s disc and a 10s dot, both centred on x + 29s and m.
        fillDot(g, Gdiplus::RectF(x + 18 * s, m - 11 * s, 22 * s, 22 * s), colours.disc);
        fillDot(g, Gdiplus::RectF(x + 24 * s, m - 5 * s, 10 * s, 10 * s), colours.dot);
        drawBoldText(g, row.name, 15, palette.ink, Gdiplus::RectF(x + 56 * s, m - 27 * s, 420 * s, 24 * s), alignNear);
        drawText(g, serverSecondLine(row), 12, palette.muted, Gdiplus::RectF(x + 56 * s, m + 1 * s, w - 220 * s, 22 * s),
                 alignNear);
        // The pill sits 20s in from the row's right edge; the second line, w − 220s wide, ends 32s
        // before it.
        const Gdiplus::RectF pill(x + w - 132 * s, m - 16 * s, 112 * s, 32 * s);
        fillRounded(g, pill, 16 * s, colours.pillFill);
        drawBoldText(g, row.status, 13, colours.pillText, pill, alignCentre);
    }
}

} // namespace kestrove
