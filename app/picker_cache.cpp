/*
 * Keeps one pre-rendered bitmap of the picker's panel background, keyed by the layout's size,
 * margin and scale, and lays it down with a single image copy. drawCachedPanelBackground asks
 * panelBitmap for that bitmap. panelBitmap renders it again through renderPanel and
 * drawPanelBackground whenever the key changes. When rendering fails, drawCachedPanelBackground
 * draws the panel straight instead. The cache is one process-wide object reached through
 * panelCache, and releasePickerCaches empties it.
 */
#include "app/picker_cache.h"
#include <memory>
#include "app/picker_painter.h"
#include "app/ui_kit.h"

namespace kestrove {

namespace {

// Everything the rendered panel depends on. Two keys are equal only when all four fields match
// exactly, so any change of scale, however small, renders the panel again.
struct PanelKey {
    int32_t width = 0;
    int32_t height = 0;
    int32_t margin = 0;
    float s = 0;

    bool operator==(const PanelKey& o) const
    {
        return width == o.width && height == o.height && margin == o.margin && s == o.s;
    }
};

// The panel for the layout and scale in use; another layout or scale replaces it.
struct PanelCache {
    PanelKey key;
    std::unique_ptr<Gdiplus::Bitmap> bitmap;
};

PanelCache& panelCache()
{
    // Never destroyed at exit, when GDI+ may be shut down already: releasePickerCaches frees
    // the bitmap.
    static auto* const cache = new PanelCache();
    return *cache;
}

std::unique_ptr<Gdiplus::Bitmap> renderPanel(const MenuLayout& layout, float s)
{
    // Premultiplied, so the translucent shadow and glass keep their alpha when the bitmap is later
    // drawn over the frame.
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(layout.width, layout.height, PixelFormat32bppPARGB);
    // A bitmap GDI+ couldn't allocate comes back as null, which sends the caller to the slow
    // drawing path.
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Graphics g(bitmap.get());
    // Starts fully transparent, so the area outside the rounded panel and its shadow stays
    // see-through.
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    drawPanelBackground(g, layout, s);
    return bitmap;
}

Gdiplus::Bitmap* panelBitmap(const MenuLayout& layout, float s)
{
    PanelKey key{layout.width, layout.height, layout.margin, s};
    PanelCache& cache = panelCache();
    if (!cache.bitmap || !(cache.key == key)) {
        // The old bitmap is freed before the new one is allocated, so the two never exist at once.
        cache.bitmap.reset();
        cache.bitmap = renderPanel(layout, s);
        // The key is stored even when rendering failed. The null bitmap alone still forces another
        // attempt on the next call.
        cache.key = key;
    }
    return cache.bitmap.get();
}

} // namespace

void drawPanelBackground(Gdiplus::Graphics& g, const MenuLayout& layout, float s)
{
    auto m = static_cast<float>(layout.margin);
    auto w = static_cast<float>(layout.width) - 2 * m;
    auto h = static_cast<float>(layout.height) - 2 * m;

    // At s = 1, with margin 20 and a layout width of 300, the shadow's box starts at x 26 and is
    // 248 wide (260 − 12).
    drawSoftShadow(g, m + 6 * s, m + 8 * s, w - 12 * s, h - 12 * s, 20 * s, 10 * s, 4 * s, 9);

    Gdiplus::GraphicsPath panel;
    addRoundRect(panel, m, m, w, h, 20 * s);
    Gdiplus::LinearGradientBrush glass(Gdiplus::PointF(0, m), Gdiplus::PointF(0, m + h), Gdiplus::Color(0xEEFFFFFF),
                                       Gdiplus::Color(0xE8EEF3F9));
    glass.SetWrapMode(Gdiplus::WrapModeTile);
    g.FillPath(&glass, &panel);
    Gdiplus::Pen highlight(Gdiplus::Color(0x96FFFFFF), 1.5f * s);
    g.DrawPath(&highlight, &panel);
    Gdiplus::Pen rim(Gdiplus::Color(0x46496A96), 1);
    g.DrawPath(&rim, &panel);
}

void drawCachedPanelBackground(Gdiplus::Graphics& g, const MenuLayout& layout, float s)
{
    // An empty layout draws nothing and creates no bitmap.
    if (layout.width <= 0 || layout.height <= 0)
        return;
    Gdiplus::Bitmap* bitmap = panelBitmap(layout, s);
    if (!bitmap) {
        // No memory for the cache: the same picture, drawn the slow way.
        drawPanelBackground(g, layout, s);
        return;
    }
    // Laid at whole pixels, one to one: nothing to filter.
    Gdiplus::InterpolationMode interpolation = g.GetInterpolationMode();
    Gdiplus::PixelOffsetMode offset = g.GetPixelOffsetMode();
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(bitmap, Gdiplus::Rect(0, 0, layout.width, layout.height), 0, 0, layout.width, layout.height,
                Gdiplus::UnitPixel);
    g.SetPixelOffsetMode(offset);
    g.SetInterpolationMode(interpolation);
}

void releasePickerCaches()
{
    // Only the bitmap is freed and the key stays. The null bitmap makes the next panelBitmap call
    // render again.
    panelCache().bitmap.reset();
}

} // namespace kestrove
