/*
 * Implements the shared Home drawing widgets over GDI+, scaling every font size and shape by the
 * window scale in the home state. Plain and bold single lines both go through one line drawer; it
 * and the paragraph drawer hand each drawn text, with the size it needs, to an optional observer.
 * The observer lives in a function-local static, starts empty and stays until watchDrawnText
 * replaces it.
 */
#include "home/home_widgets.h"

#include "app/draw/ui_kit.h"
#include "home/home_draw.h"
#include "home/home_state.h"

namespace kestrove {
namespace {

TextObserver& textObserver()
{
    static TextObserver observer;
    return observer;
}

float scaled(float length) { return length * homeState().scale; }

// The family the program draws its text in, or the display cut when asked and present.
std::unique_ptr<Gdiplus::FontFamily> familyFor(bool display)
{
    if (display) {
        auto family = std::make_unique<Gdiplus::FontFamily>(L"Segoe UI Variable Display");
        if (family->GetLastStatus() == Gdiplus::Ok)
            return family;
    }
    return std::make_unique<Gdiplus::FontFamily>(uiFontFamily());
}

// Any value other than centre and far aligns near.
Gdiplus::StringAlignment stringAlignment(int32_t alignment)
{
    switch (alignment) {
    case alignCentre: return Gdiplus::StringAlignmentCenter;
    case alignFar: return Gdiplus::StringAlignmentFar;
    default: return Gdiplus::StringAlignmentNear;
    }
}

void drawLine(Gdiplus::Graphics& g, const std::wstring& text, float size, uint32_t colour,
              const Gdiplus::RectF& rect, int32_t alignment, int style, bool display)
{
    const auto family = familyFor(display);
    // The font is in pixel units, so the size is already scaled to device pixels: 13.5 at scale
    // 1.25 gives 16.875.
    Gdiplus::Font font(family.get(), scaled(size), style, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    format.SetAlignment(stringAlignment(alignment));
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
    g.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, rect, &format, &brush);

    if (const TextObserver& observer = textObserver()) {
        // Measured from a point with no box, so needed is the full width even when the drawn line
        // was cut with an ellipsis.
        Gdiplus::StringFormat natural;
        natural.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
        Gdiplus::RectF needed;
        g.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(0, 0), &natural,
                        &needed);
        observer({text, rect, Gdiplus::SizeF(needed.Width, needed.Height), colour, false});
    }
}

} // namespace

TextObserver watchDrawnText(TextObserver observer)
{
    // The current observer is moved out and returned; while a null one is set, the drawers skip
    // the measuring and reporting.
    TextObserver previous = std::move(textObserver());
    textObserver() = std::move(observer);
    return previous;
}

void drawParagraph(Gdiplus::Graphics& g, const std::wstring& text, float size, int32_t style, float x, float y,
                   float width)
{
    const auto family = familyFor(false);
    Gdiplus::Font font(family.get(), scaled(size), style, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    Gdiplus::RectF needed;
    // The default format wraps within width; the 2000 limit only leaves room for the height to be
    // measured.
    g.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::RectF(x, y, width, scaled(2000)),
                    &format, &needed);
    const Gdiplus::RectF box(x, y, width, needed.Height + scaled(2));
    Gdiplus::SolidBrush brush{Gdiplus::Color(homeState().palette.muted)};
    g.DrawString(text.c_str(), static_cast<INT>(text.size()), &font, box, &format, &brush);
    if (const TextObserver& observer = textObserver())
        observer({text, box, Gdiplus::SizeF(needed.Width, needed.Height), homeState().palette.muted, true});
}

void drawToggleSwitch(Gdiplus::Graphics& g, float x, float y, float t, bool hovered)
{
    const Palette& palette = homeState().palette;
    const Gdiplus::RectF track(x, y, scaled(40), scaled(22));
    fillRounded(g, track, scaled(11), homeLerpColor(0xFFD5DDE8, palette.accent, t));
    if (hovered)
        outlineRounded(g, track, scaled(11), palette.accentSoft, scaled(2));
    // The knob travels 18 logical pixels: its left edge is at x+3 when t is 0 and at x+21 when t
    // is 1, while the track colour blends from grey to accent.
    fillDot(g, Gdiplus::RectF(x + scaled(3) + scaled(18) * t, y + scaled(3), scaled(16), scaled(16)), palette.white);
}

void drawText(Gdiplus::Graphics& g, const std::wstring& text, float size, uint32_t colour,
              const Gdiplus::RectF& rect, int32_t alignment)
{
    drawLine(g, text, size, colour, rect, alignment, Gdiplus::FontStyleRegular, false);
}

void drawBoldText(Gdiplus::Graphics& g, const std::wstring& text, float size, uint32_t colour,
                  const Gdiplus::RectF& rect, int32_t alignment, bool display)
{
    drawLine(g, text, size, colour, rect, alignment, Gdiplus::FontStyleBold, display);
}

void drawPillButton(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, const std::wstring& label, bool hovered)
{
    const Palette& palette = homeState().palette;
    fillRounded(g, rect, rect.Height / 2, hovered ? palette.accentSoft : 0xFFEEF3F9);
    drawBoldText(g, label, 12.5f, palette.ink, rect, alignCentre);
}

void drawCard(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius)
{
    // Six layers from widest to tightest, each grown by 1.5 n; alpha is 3 + 2(6 - n), so 3 for the
    // widest and 13 for the tightest, and the stacked layers darken toward the card.
    for (int n = 6; n >= 1; --n) {
        const float f = scaled(1.5f) * static_cast<float>(n);
        // The left and right sides grow by f minus 2, the top by f minus 4 and the bottom by the
        // full f, so the shadow sits lower than the card.
        const Gdiplus::RectF shadow(rect.X - f + scaled(2), rect.Y - f + scaled(4), rect.Width + 2 * f - scaled(4),
                                    rect.Height + 2 * f - scaled(4));
        const uint32_t alpha = static_cast<uint32_t>(3 + 2 * (6 - n));
        fillRounded(g, shadow, radius + f, (alpha << 24) | 0x2A3D58u);
    }
    fillRounded(g, rect, radius, homeState().palette.white);
    outlineRounded(g, rect, radius, 0xFFE2E8F0, 1);
}

} // namespace kestrove
