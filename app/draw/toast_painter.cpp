#include "app/draw/toast_painter.h"

#include "app/draw/gdi_owners.h"
#include "app/draw/ui_kit.h"

namespace kestrove {
namespace {

Gdiplus::RectF rectOf(const BoxF& box) { return Gdiplus::RectF(box.x, box.y, box.width, box.height); }

void fillRoundRect(Gdiplus::Graphics& g, const BoxF& box, float radius, uint32_t argb)
{
    Gdiplus::GraphicsPath path;
    addRoundRect(path, box.x, box.y, box.width, box.height, radius);
    Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
    g.FillPath(&brush, &path);
}

} // namespace

ToastFonts::ToastFonts(double scale)
    : family(uiFontFamily()),
      title(&family, 14 * static_cast<float>(scale), Gdiplus::FontStyleBold, Gdiplus::UnitPixel),
      body(&family, 12 * static_cast<float>(scale), Gdiplus::FontStyleRegular, Gdiplus::UnitPixel),
      format(Gdiplus::StringFormatFlagsLineLimit, LANG_NEUTRAL)
{
    // Text that does not fit ends in an ellipsis after the last whole word. Only whole lines
    // are laid out: otherwise the top of a line that does not fit would peek out under the
    // last one (a long file name in the title), and the ellipsis would be lost with it.
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisWord);
}

float measureToastBody(const std::wstring& body, const ToastFonts& fonts, double scale)
{
    WindowDc screen(nullptr);
    Gdiplus::Graphics g(screen.get());
    Gdiplus::RectF box;
    g.MeasureString(body.c_str(), -1, &fonts.body,
                    Gdiplus::RectF(0, 0, toastBodyWidth(scale), toastMeasureHeight(scale)), &fonts.format,
                    &box);
    return box.Height;
}

void paintToast(Gdiplus::Graphics& g, const ToastLayout& layout, const ToastColors& colors,
                const ToastFonts& fonts, const std::wstring& title, const std::wstring& body)
{
    g.Clear(Gdiplus::Color(0));

    Gdiplus::GraphicsPath card;
    addRoundRect(card, layout.card.x, layout.card.y, layout.card.width, layout.card.height, layout.cardRadius);
    Gdiplus::SolidBrush fill{Gdiplus::Color(colors.fill)};
    g.FillPath(&fill, &card);
    Gdiplus::Pen border(Gdiplus::Color(colors.border), 1.0f);
    g.DrawPath(&border, &card);

    fillRoundRect(g, layout.accentBar, layout.accentRadius, colors.accent);
    drawLogo(g, layout.logo.x, layout.logo.y, layout.logo.width, 1.0f);

    Gdiplus::SolidBrush titleBrush{Gdiplus::Color(colors.title)};
    g.DrawString(title.c_str(), -1, &fonts.title, rectOf(layout.title), &fonts.format, &titleBrush);
    Gdiplus::SolidBrush bodyBrush{Gdiplus::Color(colors.body)};
    g.DrawString(body.c_str(), -1, &fonts.body, rectOf(layout.body), &fonts.format, &bodyBrush);
}

} // namespace kestrove
