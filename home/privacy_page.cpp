// The Privacy page: files stay on this PC, the legal notice and the licences.
#include <windows.h>
#include "app/draw/gdiplus.h"

#include "home/home_draw.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"
#include "home/info_texts.h"

namespace kestrove {
namespace {

// Draws a green shield with a white tick, scaled by s, inside the header band at 84s to 174s. The
// shield spans m to m + l across (62s to 100s) and t to t + h down (108s to 152s).
void paintShield(Gdiplus::Graphics& g)
{
    const float s = homeState().scale;
    const float m = 62 * s, l = 38 * s, o = m + l / 2, t = 108 * s, h = 44 * s;
    Gdiplus::GraphicsPath shield;
    // Starts at the top centre o and slopes to the right shoulder; the two Béziers then curve down
    // to the bottom point and back up to the left shoulder, and CloseFigure joins that to the
    // start.
    shield.AddLine(o, t, m + l, t + 0.18f * h);
    shield.AddBezier(m + l, t + 0.18f * h, m + l, t + 0.7f * h, m + 0.75f * l, t + 0.9f * h, o, t + h);
    shield.AddBezier(o, t + h, m + 0.25f * l, t + 0.9f * h, m, t + 0.7f * h, m, t + 0.18f * h);
    shield.CloseFigure();
    Gdiplus::SolidBrush green{Gdiplus::Color(0xFF2E9E6A)};
    g.FillPath(&green, &shield);

    Gdiplus::Pen pen(Gdiplus::Color(homeState().palette.white), 3.5f * s);
    pen.SetLineJoin(Gdiplus::LineJoinRound);
    pen.SetStartCap(Gdiplus::LineCapRound);
    pen.SetEndCap(Gdiplus::LineCapRound);
    // The tick's points are offsets from the shield's left edge m and top t, so the tick moves
    // with the shield.
    const Gdiplus::PointF check[] = {{m + 11 * s, t + 23 * s}, {m + 17 * s, t + 29 * s}, {m + 28 * s, t + 16 * s}};
    g.DrawLines(&pen, check, 3);
}

} // namespace

void paintPrivacyPage(Gdiplus::Graphics& g, float W, float H)
{
    HomeWindowState& home = homeState();
    const Palette& palette = home.palette;
    const float s = home.scale;

    drawCard(g, Gdiplus::RectF(32 * s, 84 * s, W - 64 * s, 392 * s), 18 * s);
    // Tints the card's top 90s with green running between a faint and a fully transparent alpha,
    // at the card's 18s radius so the band follows its rounded top.
    fillRoundedAcross(g, Gdiplus::RectF(32 * s, 84 * s, W - 64 * s, 90 * s), 18 * s, 32 * s, W - 32 * s, 0x282E9E6A,
                      0x002E9E6A);
    paintShield(g);
    drawBoldText(g, L"Your files stay on your PC", 22, palette.ink, Gdiplus::RectF(118 * s, 104 * s, 600 * s, 32 * s),
                 alignNear, true);
    drawText(g, L"Kestrove is only a converter. It works entirely on this computer: no account, no cloud, no upload.",
             13.5f, palette.muted, Gdiplus::RectF(118 * s, 136 * s, W - 174 * s, 22 * s), alignNear);

    // Two tile columns share the card's width less 72s: a 28s margin on each side and a 16s
    // gutter. For W = 900 at s = 1, c = (900 − 136) / 2 = 382.
    const float c = (W - 64 * s - 72 * s) / 2;
    for (size_t i = 0; i < privacyTileCount; ++i) {
        // Even indices go left and odd ones right; i / 2 picks a row 94s apart, so six tiles end
        // at 184 + 2·94 + 86 = 458 (s = 1), inside the card that ends at 476.
        const float x = 60 * s + static_cast<float>(i % 2) * (c + 16 * s);
        const float y = 184 * s + 94 * s * static_cast<float>(i / 2);
        fillRounded(g, Gdiplus::RectF(x, y, c, 86 * s), 12 * s, 0xFFF5F8FC);
        drawBoldText(g, privacyTiles[i].title, 13.5f, palette.ink, Gdiplus::RectF(x + 16 * s, y + 8 * s, c - 32 * s, 22 * s),
                     alignNear);
        drawParagraph(g, privacyTiles[i].text, 12, paragraphRegular, x + 16 * s, y + 32 * s, c - 32 * s);
    }

    // Takes the rest of the window down to 24s above the bottom; a window shorter than 520s leaves
    // this card no positive height.
    drawCard(g, Gdiplus::RectF(32 * s, 496 * s, W - 64 * s, H - 520 * s), 18 * s);
    drawBoldText(g, L"Legal notice", 17, palette.ink, Gdiplus::RectF(60 * s, 510 * s, 300 * s, 26 * s), alignNear, true);
    // The paragraph ends at W − 264s, 20s before the licences button at W − 244s.
    drawParagraph(g, legalNotice, 12, paragraphRegular, 60 * s, 542 * s, W - 324 * s);

    const Gdiplus::RectF licences(W - 244 * s, 544 * s, 184 * s, 32 * s);
    drawPillButton(g, licences, L"Open-source licences", isHovered(HitKind::OpenLicences, 0));
    home.hits.push_back({licences, HitKind::OpenLicences, 0});
}

} // namespace kestrove
