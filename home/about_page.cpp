// The About page: the product, its facts and what it converts.
#include <windows.h>
#include "app/draw/gdiplus.h"

#include <algorithm>

#include "app/draw/ui_kit.h"
#include "home/home_draw.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"
#include "home/info_texts.h"

namespace kestrove {
namespace {

void paintFormatColumns(Gdiplus::Graphics& g, float W, float H)
{
    const Palette& palette = homeState().palette;
    const float s = homeState().scale;
    // Four equal columns fit inside 60s margins on each side; with W = 1000 and s = 1 each is 220
    // wide.
    const float c = (W - 120 * s) / 4;
    // On a short window the rows move closer together; nothing scrolls.
    const float pitch = std::min((H - 362 * s - 88 * s) / 11, 22 * s);
    for (size_t n = 0; n < aboutColumnCount; ++n) {
        const InfoColumn& column = aboutColumns[n];
        const float x = 60 * s + c * static_cast<float>(n);
        drawBoldText(g, column.heading, 10.5f, palette.accent, Gdiplus::RectF(x, 386 * s, c, 18 * s), alignNear);
        for (size_t j = 0; j < column.count; ++j) {
            const InfoRow& row = column.rows[j];
            const float y = 410 * s + pitch * static_cast<float>(j);
            // A row with an empty title is a note, drawn as an italic paragraph across the column
            // rather than as a title and text.
            if (*row.title == L'\0') {
                drawParagraph(g, row.text, 11, paragraphItalic, x, y + 2 * s, c - 14 * s);
                continue;
            }
            // Titles get a fixed 56s slot; the text starts right after it and ends 4s before the
            // column's edge.
            drawBoldText(g, row.title, 12, palette.ink, Gdiplus::RectF(x, y, 56 * s, pitch), alignNear);
            drawText(g, row.text, 11.5f, palette.muted, Gdiplus::RectF(x + 56 * s, y, c - 60 * s, pitch), alignNear);
        }
    }
}

} // namespace

void paintAboutPage(Gdiplus::Graphics& g, float W, float H)
{
    const Palette& palette = homeState().palette;
    const float s = homeState().scale;

    const Gdiplus::RectF header(32 * s, 84 * s, W - 64 * s, 190 * s);
    drawCard(g, header, 18 * s);
    // The tint runs across the card's full width, from a translucent colour on the left to the
    // same colour fully transparent on the right.
    fillRoundedAcross(g, header, 18 * s, 32 * s, W - 32 * s, 0x2E9CB5D5, 0x009CB5D5);
    drawLogo(g, 62 * s, 114 * s, 96 * s, 1);
    drawBoldText(g, L"Kestrove 1.0", 26, palette.ink, Gdiplus::RectF(182 * s, 106 * s, 400 * s, 38 * s), alignNear,
                 true);
    drawText(g, L"A file converter for Windows. Drag a file, tap Shift, drop it on a format.", 13.5f, palette.muted,
             Gdiplus::RectF(182 * s, 144 * s, W - 244 * s, 22 * s), alignNear);
    for (size_t i = 0; i < aboutFactCount; ++i) {
        // Facts fill a grid three wide, 250s apart, with rows 40s apart; fact 4 lands at x = 432s,
        // y = 216s.
        const float x = 182 * s + 250 * s * static_cast<float>(i % 3);
        const float y = 176 * s + 40 * s * static_cast<float>(i / 3);
        drawBoldText(g, aboutFacts[i].label, 10.5f, palette.muted, Gdiplus::RectF(x, y, 240 * s, 16 * s), alignNear);
        drawBoldText(g, aboutFacts[i].value, 14, palette.ink, Gdiplus::RectF(x, y + 15 * s, 240 * s, 22 * s),
                     alignNear);
    }

    // A radius of half the 34s height makes the banner's ends fully round.
    fillRounded(g, Gdiplus::RectF(56 * s, 288 * s, W - 112 * s, 34 * s), 17 * s, 0xFFE8F4EE);
    // The 8s dot is centred on the banner's middle: 288s + 17s - 4s = 301s.
    fillDot(g, Gdiplus::RectF(72 * s, 301 * s, 8 * s, 8 * s), 0xFF2E9E6A);
    drawBoldText(g,
                 L"Kestrove 1.0 is in its early stages. More updates are coming soon, and a Mac version is on the way.",
                 13, 0xFF1E5B40, Gdiplus::RectF(90 * s, 288 * s, W - 156 * s, 34 * s), alignNear);

    // The card ends 24s above the window bottom, since 338s + (H - 362s) = H - 24s.
    drawCard(g, Gdiplus::RectF(32 * s, 338 * s, W - 64 * s, H - 362 * s), 18 * s);
    drawBoldText(g, L"What Kestrove converts", 18, palette.ink, Gdiplus::RectF(60 * s, 352 * s, 400 * s, 28 * s),
                 alignNear, true);
    paintFormatColumns(g, W, H);
}

} // namespace kestrove
