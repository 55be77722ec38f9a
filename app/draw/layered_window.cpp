// Showing a painted picture with per-pixel transparency as a layered window's content.
#include "app/draw/gdi_owners.h"
#include "app/draw/top_down_section.h"
#include "app/draw/ui_kit.h"

namespace kestrove {

void presentLayered(HWND window, int x, int y, int width, int height,
                    const std::function<void(Gdiplus::Graphics&)>& paint)
{
    WindowDc screen(nullptr);
    MemoryDc memory(screen.get());

    void* bits = nullptr;
    GdiObject<HBITMAP> section(createTopDownSection(width, height, &bits));
    if (!section || !bits) return; // the window keeps what it showed before

    ScopedSelect selected(memory.get(), section.get());
    {
        // UpdateLayeredWindow wants premultiplied pixels, so GDI+ paints straight into the
        // section in that format.
        Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB,
                                static_cast<BYTE*>(bits));
        Gdiplus::Graphics graphics(&surface);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        paint(graphics);
    }

    POINT destination{x, y};
    SIZE size{width, height};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(window, screen.get(), &destination, &size, memory.get(), &source, 0, &blend,
                        ULW_ALPHA);
}

} // namespace kestrove
