// The toast's card as the painter leaves it in a premultiplied surface.
#include "app/draw/toast_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "gdiplus_canvas.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

constexpr ScreenRect fullHd{0, 0, 1920, 1080};

struct PaintedToast {
    ToastLayout layout;
    ToastColors colors;
    std::unique_ptr<Canvas> canvas;
};

PaintedToast paint(ToastKind kind, bool dark, double scale, const std::wstring& title, const std::wstring& body)
{
    ToastFonts fonts(scale);
    PaintedToast t;
    t.layout = toastLayout(fullHd, scale, measureToastBody(body, fonts, scale));
    t.colors = toastColors(kind, dark);
    t.canvas = std::make_unique<Canvas>(t.layout.width, t.layout.height);
    auto g = t.canvas->graphics();
    paintToast(*g, t.layout, t.colors, fonts, title, body);
    g->Flush(Gdiplus::FlushIntentionSync);
    return t;
}

unsigned premultiplied(uint32_t argb, unsigned channel)
{
    return (channel * alphaOf(argb) + 127) / 255;
}

void expectColour(uint32_t pixel, uint32_t argb, int tolerance, const char* what)
{
    EXPECT_EQ(alphaOf(pixel), alphaOf(argb)) << what;
    EXPECT_NEAR(redOf(pixel), premultiplied(argb, redOf(argb)), tolerance) << what;
    EXPECT_NEAR(greenOf(pixel), premultiplied(argb, greenOf(argb)), tolerance) << what;
    EXPECT_NEAR(blueOf(pixel), premultiplied(argb, blueOf(argb)), tolerance) << what;
}

// How far the point lies inside the rounded rectangle's outline (negative: outside).
float insideRoundRect(const BoxF& box, float radius, float x, float y)
{
    const float cx = std::clamp(x, box.x + radius, box.x + box.width - radius);
    const float cy = std::clamp(y, box.y + radius, box.y + box.height - radius);
    const float dx = x - cx, dy = y - cy;
    if (dx == 0 && dy == 0) // between the corners' centres: the nearest straight edge counts
        return std::min({x - box.x, box.x + box.width - x, y - box.y, box.y + box.height - y});
    return radius - std::sqrt(dx * dx + dy * dy);
}

// The first pixel that isn't transparent, walking from (x, y) in the direction (dx, dy).
uint32_t outermost(const Canvas& c, int x, int y, int dx, int dy)
{
    while (x >= 0 && y >= 0 && x < c.width() && y < c.height() && c.at(x, y) == 0) x += dx, y += dy;
    return x < c.width() && y < c.height() ? c.at(x, y) : 0;
}

int distance(uint32_t a, uint32_t b)
{
    return std::abs(int(redOf(a)) - int(redOf(b))) + std::abs(int(greenOf(a)) - int(greenOf(b))) +
           std::abs(int(blueOf(a)) - int(blueOf(b)));
}

// The pixel in the box that differs most from the card's fill: the core of a glyph.
uint32_t strongestInk(const Canvas& c, const BoxF& box, uint32_t fillPixel)
{
    uint32_t best = fillPixel;
    for (int y = int(box.y); y < int(box.y + box.height); ++y)
        for (int x = int(box.x); x < int(box.x + box.width); ++x)
            if (distance(c.at(x, y), fillPixel) > distance(best, fillPixel)) best = c.at(x, y);
    return best;
}

// Whether anything but the card's fill was drawn in the box.
bool hasInk(const Canvas& c, int left, int top, int right, int bottom, uint32_t fillPixel)
{
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (distance(c.at(x, y), fillPixel) > 12) return true;
    return false;
}

TEST(ToastPainter, CardColoursShapeAndTextByThemeAndScale)
{
    struct Case {
        bool dark;
        double scale;
        ToastKind kind;
    };
    for (const Case& c : {Case{false, 1.0, ToastKind::success}, Case{true, 1.0, ToastKind::error},
                          Case{false, 1.5, ToastKind::neutral}, Case{true, 1.5, ToastKind::success}}) {
        SCOPED_TRACE((c.dark ? "dark at " : "light at ") + std::to_string(c.scale));
        PaintedToast t = paint(c.kind, c.dark, c.scale, L"Saved as PNG", L"Holiday photo.png  1.2 MB \u2192 640 KB");
        const Canvas& px = *t.canvas;
        const int w = px.width(), h = px.height();
        const float s = t.layout.s;
        EXPECT_EQ(w, int(360 * c.scale));

        // Clear outside the rounded outline, also of colour; the card (fill, bar, text and
        // logo) nearly opaque inside it.
        const BoxF& card = t.layout.card;
        const float r = t.layout.cardRadius;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float inside = insideRoundRect(card, r, float(x), float(y));
                if (inside < -1.0f) {
                    ASSERT_EQ(px.at(x, y), 0u) << x << "," << y;
                }
                if (inside > 1.5f) {
                    ASSERT_GE(alphaOf(px.at(x, y)), 252u) << x << "," << y;
                }
            }
        // The border shows opaque on the left and top edges.
        expectColour(outermost(px, 0, h / 2, 1, 0), t.colors.border, 3, "left border");
        expectColour(outermost(px, w / 2, 0, 0, 1), t.colors.border, 3, "top border");
        const uint32_t fillPixel = px.at(w / 2, h - int(6 * s));
        expectColour(fillPixel, t.colors.fill, 1, "fill");
        expectColour(px.at(int(14 * s), h / 2), t.colors.accent, 3, "accent bar");

        // Text in its own colour, the title stronger than the body.
        expectColour(strongestInk(px, t.layout.title, fillPixel), t.colors.title, 24, "title");
        expectColour(strongestInk(px, t.layout.body, fillPixel), t.colors.body, 24, "body");
        // The logo in the top right corner is opaque artwork.
        const uint32_t logo = px.at(int(t.layout.logo.x + t.layout.logo.width / 2), int(t.layout.logo.y + 2 * s));
        EXPECT_EQ(alphaOf(logo), 255u);

        // Premultiplied everywhere: no channel above its alpha.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t p = px.at(x, y);
                ASSERT_TRUE(redOf(p) <= alphaOf(p) && greenOf(p) <= alphaOf(p) && blueOf(p) <= alphaOf(p))
                    << x << "," << y;
            }
    }
}

TEST(ToastPainter, EmptyBodyKeepsALinesRoom)
{
    PaintedToast t = paint(ToastKind::neutral, false, 1.0, L"Kestrove is ready", L"");
    EXPECT_EQ(t.canvas->height(), 72);
    EXPECT_EQ(t.canvas->width(), 360);
    const uint32_t fillPixel = t.canvas->at(180, 66);
    EXPECT_FALSE(hasInk(*t.canvas, 26, 36, 346, 54, fillPixel));
    EXPECT_TRUE(hasInk(*t.canvas, 26, 12, 316, 34, fillPixel));
}

TEST(ToastPainter, LongTitleStaysOnItsOneLine)
{
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        PaintedToast t = paint(ToastKind::error, false, scale,
                               L"Couldn't convert Quarterly report for the board meeting.docx", L"");
        const ToastLayout& l = t.layout;
        const uint32_t fillPixel = t.canvas->at(l.width / 2, l.height - int(4 * l.s));
        EXPECT_TRUE(hasInk(*t.canvas, int(l.title.x), int(l.title.y), int(l.title.x + l.title.width),
                           int(l.title.y + l.title.height), fillPixel));
        // Nothing of a second line below the title's box, where the body would be.
        EXPECT_FALSE(hasInk(*t.canvas, int(l.title.x), int(l.title.y + l.title.height) + 1,
                            int(l.title.x + l.title.width), l.height - 2, fillPixel));
    }
}

TEST(ToastPainter, OverlongTextIsCutInsideItsBoxes)
{
    std::wstring body;
    for (int i = 0; i < 12; ++i) body += L"The file could not be written because the folder is read-only. ";
    const std::wstring title = L"Couldn't convert a file with a remarkably long name that goes on and on.pdf";
    EXPECT_EQ(ToastFonts(1.0).format.GetTrimming(), Gdiplus::StringTrimmingEllipsisWord);
    EXPECT_EQ(ToastFonts(1.0).format.GetFormatFlags(), Gdiplus::StringFormatFlagsLineLimit);
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        PaintedToast t = paint(ToastKind::error, false, scale, title, body);
        const ToastLayout& l = t.layout;
        const float s = l.s;
        EXPECT_FLOAT_EQ(l.bodyHeight, 110 * s);
        EXPECT_EQ(l.height, int(164 * s));
        const uint32_t fillPixel = t.canvas->at(l.width / 2, l.height - int(4 * s));
        const int bodyBottom = int(l.body.y + l.body.height);
        // Lines down to the bottom of the body's box and nothing further down than the
        // descenders of its last line (GDI+ under Wine lets them hang out by a pixel).
        EXPECT_TRUE(hasInk(*t.canvas, int(l.body.x), bodyBottom - int(18 * s), int(l.body.x + l.body.width),
                           bodyBottom, fillPixel));
        EXPECT_FALSE(hasInk(*t.canvas, int(l.body.x), bodyBottom + int(2 * s) + 1, int(l.body.x + l.body.width),
                            l.height - 2, fillPixel));
        // The title stops before the logo's column.
        EXPECT_FALSE(hasInk(*t.canvas, int(l.title.x + l.title.width) + 1, int(l.title.y),
                            int(l.logo.x) - 1, int(l.title.y + l.title.height), fillPixel));
    }
}

} // namespace
