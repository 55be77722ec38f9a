#include "app/draw/picker_cache.h"
#include <functional>
#include <memory>
#include <string>
#include "app/draw/picker_header.h"
#include "app/draw/picker_painter.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

namespace {

// What the panel and its header depend on.
struct PanelKey {
    int32_t width = 0;
    int32_t height = 0;
    int32_t margin = 0;
    int32_t pad = 0;
    int32_t headerHeight = 0;
    float s = 0;
    bool headerAtBottom = false;
    int32_t page = 0;
    size_t targets = 0;
    std::wstring fileName;
    const Gdiplus::Bitmap* thumbnail = nullptr;

    bool operator==(const PanelKey&) const = default;
};

// The picker on screen: its panel, kept for the layout and scale, and its header without the
// chips' shadows, kept for the file and page as well. Any change replaces the bitmap it affects.
struct PanelCache {
    PanelKey panelKey;
    std::unique_ptr<Gdiplus::Bitmap> panel;
    PanelKey headerKey;
    int32_t headerTop = 0;
    std::unique_ptr<Gdiplus::Bitmap> header;
};

PanelCache& panelCache()
{
    // Never destroyed at exit, when GDI+ may be shut down already: releasePickerCaches frees
    // the bitmaps.
    static auto* const cache = new PanelCache();
    return *cache;
}

// A transparent bitmap of the window's width whose first row is the window's row `top`.
// Straight (not premultiplied) alpha keeps the colour of faint pixels exact.
std::unique_ptr<Gdiplus::Bitmap> renderBand(int32_t width, int32_t top, int32_t height,
                                            const std::function<void(Gdiplus::Graphics&)>& paint)
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    Gdiplus::Graphics g(bitmap.get());
    g.Clear(Gdiplus::Color(0, 0, 0, 0));
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    g.TranslateTransform(0, static_cast<float>(-top));
    paint(g);
    return bitmap;
}

// Laid at whole pixels, one to one: nothing to filter.
void layBand(Gdiplus::Graphics& g, Gdiplus::Bitmap& bitmap, int32_t top)
{
    auto width = static_cast<INT>(bitmap.GetWidth());
    auto height = static_cast<INT>(bitmap.GetHeight());
    Gdiplus::InterpolationMode interpolation = g.GetInterpolationMode();
    Gdiplus::PixelOffsetMode offset = g.GetPixelOffsetMode();
    g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(&bitmap, Gdiplus::Rect(0, top, width, height), 0, 0, width, height, Gdiplus::UnitPixel);
    g.SetPixelOffsetMode(offset);
    g.SetInterpolationMode(interpolation);
}

} // namespace

void drawPanelBackground(Gdiplus::Graphics& g, const MenuLayout& layout, float s)
{
    auto m = static_cast<float>(layout.margin);
    auto w = static_cast<float>(layout.width) - 2 * m;
    auto h = static_cast<float>(layout.height) - 2 * m;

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

void drawCachedPanelAndHeader(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state)
{
    if (layout.width <= 0 || layout.height <= 0)
        return;
    PanelKey key{layout.width, layout.height,         layout.margin, layout.pad,           layout.headerHeight,
                 s,            state.headerAtBottom, state.page,    state.targets.size(), state.fileName,
                 state.thumbnail};
    PanelKey panelKey;
    panelKey.width = layout.width;
    panelKey.height = layout.height;
    panelKey.margin = layout.margin;
    panelKey.s = s;
    PanelCache& cache = panelCache();
    if (!cache.panel || !(cache.panelKey == panelKey)) {
        cache.panel.reset();
        cache.panel = renderBand(layout.width, 0, layout.height,
                                 [&](Gdiplus::Graphics& b) { drawPanelBackground(b, layout, s); });
        cache.panelKey = panelKey;
    }
    if (!cache.header || !(cache.headerKey == key)) {
        cache.header.reset();
        int32_t top = state.headerAtBottom ? layout.height - layout.margin - layout.headerHeight : layout.margin;
        cache.header = renderBand(layout.width, top, layout.headerHeight, [&](Gdiplus::Graphics& b) {
            drawPickerHeader(b, layout, s, state, HeaderLayers::withoutShadows);
        });
        cache.headerKey = key;
        cache.headerTop = top;
    }
    if (!cache.panel || !cache.header) {
        // No memory for the cache: the same picture, drawn the slow way.
        drawPanelBackground(g, layout, s);
        drawPickerHeader(g, layout, s, state);
        return;
    }
    layBand(g, *cache.panel, 0);
    // The chips' faint shadows pile up on the glass itself, as when all is drawn straight.
    drawPickerHeader(g, layout, s, state, HeaderLayers::shadows);
    layBand(g, *cache.header, cache.headerTop);
}

void releasePickerCaches()
{
    PanelCache& cache = panelCache();
    cache.panel.reset();
    cache.header.reset();
}

} // namespace kestrove
