/*
 * Draws every slot of one picker page, straight onto g or, while the page fades, each through its
 * own off-screen layer composed at alpha. A slot shows a target's tile, the More tile with its
 * page counter and dwell progress, or nothing. offsetX shifts the whole page, and g's transform is
 * put back at the end.
 */
#include <cmath>
#include "app/draw/picker_painter.h"
#include "app/draw/picker_surface.h"

namespace kestrove {

namespace {

void drawSlot(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state, int32_t page,
              int32_t slot, bool useHover)
{
    size_t n = state.targets.size();
    int32_t k = slotCount(n, page);
    TileRect r = slotRect(layout, state.headerAtBottom, k, slot);
    // A tile index of 0 or more names a target, moreSlot the More tile; any other value leaves the
    // slot empty.
    int32_t t = slotTile(n, page, slot);
    // Hover is read only when useHover asks for it and the slot lies within the maxSlots entries
    // of state.hover; otherwise the tile rests at 0.
    float hover = useHover && slot < maxSlots ? state.hover[static_cast<size_t>(slot)] : 0;
    auto x = static_cast<float>(r.x);
    auto y = static_cast<float>(r.y);
    auto w = static_cast<float>(r.width);
    auto h = static_cast<float>(r.height);
    if (t >= 0) {
        TileCaption caption = tileCaption(state.targets[static_cast<size_t>(t)]);
        drawTile(g, x, y, w, h, s, caption.label.c_str(), caption.subLabel.c_str(), hover, 0, false);
    } else if (t == moreSlot) {
        std::wstring counter = morePageCounter(page, pageCount(n));
        // Only the More tile that is the hovered slot shows the dwell bar.
        float progress = useHover && slot == state.hoveredSlot ? state.moreDwell : 0;
        drawTile(g, x, y, w, h, s, L"More \u203A", counter.c_str(), hover, progress, true);
    }
}

} // namespace

void drawTiles(Gdiplus::Graphics& g, const MenuLayout& layout, float s, const MenuState& state,
               int32_t page, float offsetX, float alpha, bool useHover)
{
    int32_t k = slotCount(state.targets.size(), page);
    Gdiplus::Matrix saved;
    g.GetTransform(&saved);
    // Prepended, the offset moves the page in its own coordinates, under whatever transform g
    // already had.
    g.TranslateTransform(offsetX, 0, Gdiplus::MatrixOrderPrepend);
    // Alpha at 0.999 or above counts as opaque, which skips a layer per slot.
    bool translucent = alpha < 0.999f;
    for (int32_t i = 0; i < k; ++i) {
        if (!translucent) {
            drawSlot(g, layout, s, state, page, i, useHover);
            continue;
        }
        // A translucent slot is drawn whole first, so its shadow and paper don't show
        // through each other.
        if (alpha <= 0)
            continue;
        // The layer covers the slot and its shadow, not the window: composing a bitmap with
        // an opacity costs in proportion to its size, and the pixels beyond are transparent.
        TileRect r = slotRect(layout, state.headerAtBottom, k, i);
        // 16s covers the widest shadow of a lifted tile, about 9.5s beyond the slot; the 2 pixels
        // absorb rounding. At s 1.5 the layer reaches ceil(24) + 2 = 26 px past each side.
        int32_t reach = static_cast<int32_t>(std::ceil(16 * s)) + 2;
        int32_t left = r.x - reach;
        int32_t top = r.y - reach;
        int32_t width = r.width + 2 * reach;
        int32_t height = r.height + 2 * reach;
        PickerLayer layer(width, height);
        // The slot is drawn at its window coordinates; this maps (left, top) to the layer's
        // origin.
        layer.graphics.TranslateTransform(static_cast<float>(-left), static_cast<float>(-top));
        drawSlot(layer.graphics, layout, s, state, page, i, useHover);
        // The layer's own Graphics carries no page offset: it reaches the slot here, through g's
        // translated transform.
        drawWithOpacity(g, layer.bitmap,
                        Gdiplus::RectF(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                                       static_cast<float>(height)),
                        alpha);
    }
    // Without this the offset would stay on g for whatever is drawn after the page.
    g.SetTransform(&saved);
}

} // namespace kestrove
