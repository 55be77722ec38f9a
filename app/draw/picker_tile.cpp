/*
 * Paints one picker tile as a sheet of paper with a folded top-right corner: a layered shadow,
 * gradient paper, a hover tint, an edge, the fold, an optional progress bar and two centred lines
 * of text. hover, from 0 to 1, blends each part between its resting and its hovered look, and s
 * scales every length.
 */
#include <algorithm>
#include <cmath>
#include "app/draw/picker_painter.h"
#include "app/draw/picker_surface.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

namespace {

const Palette palette;

// The page's outline: round corners but the top-right one, which is cut by the fold.
void addPageOutline(Gdiplus::GraphicsPath& path, float x, float y, float w, float h, float s)
{
    // corner is the arc's bounding square, so each round corner has radius 11s; that is why the
    // top edge starts at x + 11s.
    float corner = 22 * s;
    path.AddArc(x, y, corner, corner, 180, 90);
    path.AddLine(x + 11 * s, y, x + w - 15 * s, y);
    // The cut spans 15s each way, the size drawTile passes as fold, so the fold triangle fills it.
    path.AddLine(x + w - 15 * s, y, x + w, y + 15 * s);
    path.AddArc(x + w - corner, y + h - corner, corner, corner, 0, 90);
    path.AddArc(x, y + h - corner, corner, corner, 90, 90);
    path.CloseFigure();
}

// The folded-over corner: a triangle whose inner corner is rounded.
void addFold(Gdiplus::GraphicsPath& path, float right, float top, float fold)
{
    float e = right - fold;
    // The rounded corner has radius 0.28 fold; closing the figure runs from (right, top + fold)
    // back to (e, top), the same diagonal as the page's cut.
    path.AddLine(e, top, e, top + 0.72f * fold);
    path.AddArc(e, top + 0.44f * fold, 0.56f * fold, 0.56f * fold, 180, -90);
    path.AddLine(right - 0.72f * fold, top + fold, right, top + fold);
    path.CloseFigure();
}

} // namespace

void drawTile(Gdiplus::Graphics& g, float x, float y, float width, float height, float s,
              const wchar_t* label, const wchar_t* subLabel, float hover, float progress, bool smallLabel)
{
    // A hovered tile lifts toward the user: it grows and rises.
    float lift = 2 * s * hover;
    // At hover 1 and s 1 the tile is 4 px wider and taller around its centre, and its top rises
    // 4.5 px: 2 from growing and 2.5 of extra rise.
    float tx = x - lift;
    float tw = width + 2 * lift;
    float ty = y - lift - 2.5f * s * hover;
    float th = height + 2 * lift;

    // The shadow sits inset 3s at the sides and 4s lower; as hover goes from 0 to 1 its spread
    // grows from 5s to 8s, its offset from 2s to 4s and its alpha from 10 to 18.
    drawSoftShadow(g, tx + 3 * s, ty + 4 * s, tw - 6 * s, th - 6 * s, 11 * s, (3 * hover + 5) * s,
                   (2 * hover + 2) * s, 8 * hover + 10);

    Gdiplus::GraphicsPath outline;
    addPageOutline(outline, tx, ty, tw, th, s);
    Gdiplus::LinearGradientBrush paper(Gdiplus::PointF(0, ty), Gdiplus::PointF(0, ty + th),
                                       Gdiplus::Color(0xFFFFFFFF), Gdiplus::Color(0xFFF4F7FB));
    // The gradient's line runs from the tile's top to its bottom, so it follows the tile as it
    // lifts.
    paper.SetWrapMode(Gdiplus::WrapModeTile);
    g.FillPath(&paper, &outline);
    if (hover > 0.01f) {
        // The accent's own alpha is replaced by hover's, clamped at 1: hover 0.5 gives
        // lround(127.5) = 128.
        auto tintAlpha = static_cast<BYTE>(std::lround(255 * std::min(hover, 1.0f)));
        Gdiplus::SolidBrush tint(Gdiplus::Color((palette.accentSoft & 0x00FFFFFF) | (Argb{tintAlpha} << 24)));
        g.FillPath(&tint, &outline);
    }
    Gdiplus::Pen edge(Gdiplus::Color(lerpColor(0xFFDCE4EF, 0xFF86A0C4, hover)), 1);
    g.DrawPath(&edge, &outline);

    Gdiplus::GraphicsPath fold;
    addFold(fold, tx + tw, ty, 15 * s);
    Gdiplus::SolidBrush foldBrush(Gdiplus::Color(lerpColor(0xFFE8EEF6, 0xFF7F9CC2, hover)));
    g.FillPath(&foldBrush, &fold);

    // The bar is inset 11s on each side and sits 4s above the bottom: with tw 100, s 1 and
    // progress 0.5 it is 39 px long.
    if (progress > 0) {
        Gdiplus::SolidBrush bar(Gdiplus::Color(palette.accent));
        g.FillRectangle(&bar, tx + 11 * s, ty + th - 4 * s, (tw - 22 * s) * progress, 2.5f * s);
    }

    Gdiplus::StringFormat format;
    setSingleLine(format, Gdiplus::StringAlignmentCenter);
    // The More tile asks for the smaller 15-pixel label; target tiles get 17, both times s.
    Gdiplus::Font labelFont(uiFontFamily(), (smallLabel ? 15 : 17) * s, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush labelBrush(Gdiplus::Color(lerpColor(palette.ink, 0xFF14243C, hover)));
    g.DrawString(label, -1, &labelFont, Gdiplus::RectF(tx, ty + 7 * s, tw - 4 * s, 24 * s), &format, &labelBrush);
    Gdiplus::Font subFont(uiFontFamily(), 10 * s, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::SolidBrush subBrush(Gdiplus::Color(lerpColor(palette.muted, 0xFF2E4566, hover)));
    g.DrawString(subLabel, -1, &subFont, Gdiplus::RectF(tx + 3 * s, ty + 32 * s, tw - 6 * s, 15 * s), &format,
                 &subBrush);
}

} // namespace kestrove
