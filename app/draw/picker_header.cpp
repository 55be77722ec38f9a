/*
 * Draws the picker's header band: a "Convert to" chip with the logo, a chip for the dragged file
 * showing its thumbnail or the logo, and one dot per page when there is more than one. The band
 * lies at the top margin, or just above the bottom margin when state.headerAtBottom is set, and
 * the 34 s high chips are centred vertically in it. The layers argument splits each chip into its
 * soft shadow and its body, so that picker_cache can keep the bodies in a bitmap while the shadows
 * are drawn live beneath it; the page dots are drawn with the bodies.
 */
#include "app/draw/picker_header.h"
#include <algorithm>
#include "app/draw/picker_painter.h"
#include "app/draw/picker_surface.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

namespace {

const Palette palette;
constexpr Argb chipEdge = 0xFFDCE4EF;

// Width of the text laid out with format; empty text gives 0 without a measuring call.
float textWidth(Gdiplus::Graphics& g, const std::wstring& text, const Gdiplus::Font& font,
                const Gdiplus::StringFormat& format)
{
    if (text.empty())
        return 0;
    Gdiplus::RectF bounds;
    g.MeasureString(text.c_str(), static_cast<INT>(text.size()), &font, Gdiplus::PointF(0, 0), &format, &bounds);
    return bounds.Width;
}

// A white rounded chip on its own small shadow.
bool drawChip(Gdiplus::Graphics& g, float x, float y, float width, float s, float radius, HeaderLayers layers)
{
    // The shadow is 30 s high inside the 34 s chip and lowered 3 s; it is drawn for all and for
    // shadows only.
    if (layers != HeaderLayers::withoutShadows)
        drawSoftShadow(g, x + 2 * s, y + 3 * s, width - 4 * s, 30 * s, radius, 4 * s, 2 * s, 9);
    // Returns false when only the shadow was drawn, so the caller skips the chip's contents.
    if (layers == HeaderLayers::shadows)
        return false;
    Gdiplus::GraphicsPath path;
    addRoundRect(path, x, y, width, 34 * s, radius);
    Gdiplus::SolidBrush fill(Gdiplus::Color(palette.white));
    g.FillPath(&fill, &path);
    Gdiplus::Pen edge(Gdiplus::Color(chipEdge), 1);
    g.DrawPath(&edge, &path);
    return true;
}

// A 26 s square with 5 s corners: the logo on a pale fill when there is no thumbnail, otherwise
// the thumbnail clipped to the square.
void drawFilePicture(Gdiplus::Graphics& g, float x, float y, float s, Gdiplus::Bitmap* thumbnail)
{
    float side = 26 * s;
    Gdiplus::GraphicsPath square;
    addRoundRect(square, x, y, side, side, 5 * s);
    if (!thumbnail) {
        Gdiplus::SolidBrush fill(Gdiplus::Color(0xFFE8EEF6));
        g.FillPath(&fill, &square);
        drawLogo(g, x + 4 * s, y + 4 * s, 18 * s, 0.8f);
        return;
    }
    auto w = static_cast<float>(thumbnail->GetWidth());
    auto h = static_cast<float>(thumbnail->GetHeight());
    if (w <= 0 || h <= 0)
        return;
    // Covers the square, cropped evenly on the long side.
    float f = std::max(side / h, side / w);
    // The clip is saved and put back so that the crop does not limit later drawing on g.
    Gdiplus::Region previous;
    g.GetClip(&previous);
    g.SetClip(&square, Gdiplus::CombineModeIntersect);
    // f is the larger fit factor, so the short side fills the square: a 200x100 thumbnail at s 1
    // gives f 0.26, drawn 52x26 starting 13 px left of x.
    g.DrawImage(thumbnail, Gdiplus::RectF(x + (side - w * f) * 0.5f, y + (side - h * f) * 0.5f, w * f, h * f));
    g.SetClip(&previous);
}

} // namespace

void drawPickerHeader(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state,
                      HeaderLayers layers)
{
    auto m = static_cast<float>(layout.margin);
    auto pad = static_cast<float>(layout.pad);
    auto width = static_cast<float>(layout.width);
    // The same band top as drawCachedPanelAndHeader computes for its kept header, so the cached
    // bitmap lines up with the live shadows.
    auto top = static_cast<float>(state.headerAtBottom ? layout.height - layout.margin - layout.headerHeight
                                                       : layout.margin);
    // At s 1 with headerHeight 56, chipTop is top + 11.
    float chipTop = top + (static_cast<float>(layout.headerHeight) - 34 * s) * 0.5f;

    Gdiplus::Font boldFont(uiFontFamily(), 15 * s, Gdiplus::FontStyleBold, Gdiplus::UnitPixel);
    Gdiplus::Font nameFont(uiFontFamily(), 12.5f * s, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format;
    setSingleLine(format, Gdiplus::StringAlignmentNear);
    Gdiplus::SolidBrush ink(Gdiplus::Color(palette.ink));

    // "Convert to": the logo, then the words.
    const std::wstring title = L"Convert to";
    float x0 = m + pad;
    float titleWidth = textWidth(g, title, boldFont, format);
    // The title starts 34 s in, after the logo, and its rectangle ends 6 s before the chip's right
    // edge.
    float convertWidth = titleWidth + 48 * s;
    if (drawChip(g, x0, chipTop, convertWidth, s, 17 * s, layers)) {
        drawLogo(g, x0 + 7 * s, chipTop + 5 * s, 24 * s, 1);
        g.DrawString(title.c_str(), -1, &boldFont,
                     Gdiplus::RectF(x0 + 34 * s, chipTop, titleWidth + 8 * s, 34 * s), &format, &ink);
    }

    int32_t pages = pageCount(state.targets.size());
    // A 12 s step per dot plus 8 s: three pages at s 1 reserve 44 px.
    float dotsWidth = pages > 1 ? 12 * s * static_cast<float>(pages) + 8 * s : 0;

    // The file chip takes the room left before the dots, and is left out when that is too
    // little to show a picture and a few letters.
    float x1 = x0 + convertWidth + 10 * s;
    float room = width - m - pad - dotsWidth - x1;
    // The 52 s beyond the name holds the picture and the spacing; a long name is cut back to the
    // room left.
    float chipWidth = std::min(textWidth(g, state.fileName, nameFont, format) + 52 * s, room);
    // Short-circuit: a chip 60 s wide or narrower draws neither shadow nor body in any layer.
    if (chipWidth > 60 * s && drawChip(g, x1, chipTop, chipWidth, s, 10 * s, layers)) {
        drawFilePicture(g, x1 + 5 * s, chipTop + 4 * s, s, state.thumbnail);
        g.DrawString(state.fileName.c_str(), -1, &nameFont,
                     Gdiplus::RectF(x1 + 38 * s, chipTop, chipWidth - 42 * s, 34 * s), &format, &ink);
    }

    if (pages > 1 && layers != HeaderLayers::shadows) {
        Gdiplus::SolidBrush current(Gdiplus::Color(palette.accent));
        Gdiplus::SolidBrush other(Gdiplus::Color(palette.accentSoft));
        float cy = chipTop + 17 * s;
        for (int32_t i = 0; i < pages; ++i) {
            // Dots start 14 s into the reserved width, 12 s apart, centred on the chip's middle
            // row; the current page's dot is 8 s across, the others 6 s.
            float cx = width - m - pad - dotsWidth + 14 * s + 12 * s * static_cast<float>(i);
            float d = (i == state.page ? 8 : 6) * s;
            g.FillEllipse(i == state.page ? &current : &other, cx - d * 0.5f, cy - d * 0.5f, d, d);
        }
    }
}

} // namespace kestrove
