/*
 * Renders the picker painter onto an offscreen premultiplied-ARGB GDI+ bitmap and copies its
 * pixels into a Pixels buffer that tests can inspect, and builds lists of plain targets to lay
 * out. A GdiplusSession must be alive while rendering, since GDI+ has to be started before any
 * Bitmap or Graphics is made.
 */
#include "picker_render.h"
#include "app/picker_painter.h"

namespace kestrove::test {

GdiplusSession::GdiplusSession()
{
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

GdiplusSession::~GdiplusSession()
{
    Gdiplus::GdiplusShutdown(token);
}

Pixels renderPicker(const MenuLayout& layout, double scale, const MenuState& state, uint32_t background)
{
    Pixels out;
    out.width = layout.width;
    out.height = layout.height;
    {
        Gdiplus::Bitmap bitmap(layout.width, layout.height, PixelFormat32bppPARGB);
        {
            // The Graphics lives in its own scope so it is destroyed, with its drawing finished,
            // before the bitmap is locked for reading.
            Gdiplus::Graphics g(&bitmap);
            g.Clear(Gdiplus::Color(background));
            g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
            g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
            drawPicker(g, layout, scale, state);
        }
        Gdiplus::Rect whole(0, 0, layout.width, layout.height);
        Gdiplus::BitmapData data{};
        // If locking fails, the result keeps its width and height but argb stays empty.
        if (bitmap.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
            return out;
        out.argb.resize(static_cast<size_t>(layout.width) * layout.height);
        for (int y = 0; y < layout.height; ++y) {
            // Stride is in bytes while the pointer steps in 4-byte pixels, so for a 3-pixel row
            // with stride 12, row y starts at pixel 3y; rows land top-down in argb.
            auto row = static_cast<const uint32_t*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride / 4;
            std::copy(row, row + layout.width, out.argb.begin() + static_cast<ptrdiff_t>(y) * layout.width);
        }
        bitmap.UnlockBits(&data);
    }
    return out;
}

std::vector<Target> plainTargets(size_t count)
{
    const Format cycle[] = {Format::png, Format::jpg, Format::webp, Format::avif, Format::tiff,
                            Format::bmp, Format::ico, Format::pdf,  Format::gif};
    std::vector<Target> targets;
    for (size_t i = 0; i < count; ++i)
        targets.push_back({cycle[i % std::size(cycle)], false, 0});
    return targets;
}

} // namespace kestrove::test
