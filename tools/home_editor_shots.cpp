// Developer tool, not shipped: paints the Home window's client area with the picker
// editor in a few states, exactly as the window's paint does, into PNG files for the
// screenshots section. Usage: kestrove-home-editor-shots.exe OUTPUT-FOLDER
#include <windows.h>
#include "app/draw/gdi_owners.h"
#include "app/draw/gdiplus.h"
#include "app/draw/gdiplus_session.h"

#include <cstdio>
#include <string>
#include <vector>

#include "core/settings.h"
#include "home/home_frame.h"
#include "home/home_state.h"
#include "tools/png_encoder.h"

using namespace kestrove;

namespace {

struct Shot {
    const wchar_t* name;
    float scale;
    int32_t width; // logical client size
    int32_t height;
    int32_t draggedRow; // -1: no drag
    int32_t dropRow;
    int32_t hoveredSlot; // preview slot under the pointer, -1 none
};

bool paintShot(const Shot& shot, const std::wstring& folder, const CLSID& png)
{
    const int32_t w = static_cast<int32_t>(static_cast<float>(shot.width) * shot.scale);
    const int32_t h = static_cast<int32_t>(static_cast<float>(shot.height) * shot.scale);
    HomeWindowState& home = homeState();
    home.scale = shot.scale;
    home.page = HomePage::Home;
    home.transition = 1;
    home.tabIndicatorX = -1;
    home.pauseKnob = 1;
    home.selectedChip = 1; // JPG: the longest list
    home.draggedRow = -1;
    home.preview.hoveredSlot = -1;
    home.preview.hover = {};

    void* bits = nullptr;
    const MemoryDc memory(nullptr);
    const GdiObject<HBITMAP> section(createTopDownSection(w, h, &bits));
    if (!memory.get() || !section) return false;
    const ScopedSelect selected(memory.get(), section.get());
    const HDC dc = memory.get();

    // A first paint places the rows; the drag is then set up on them as a press would.
    paintHomeFrame(dc, w, h);
    if (shot.draggedRow >= 0) {
        home.draggedRow = shot.draggedRow;
        home.dropRow = shot.dropRow;
        home.grabOffset = home.rowHeight * 0.4f;
        home.dragY = home.tileListRect.Y + home.rowHeight * (static_cast<float>(shot.dropRow) + 0.3f) + home.grabOffset;
    }
    if (shot.hoveredSlot >= 0) {
        home.preview.hoveredSlot = shot.hoveredSlot;
        home.preview.hover[static_cast<size_t>(shot.hoveredSlot)] = 1;
    }
    paintHomeFrame(dc, w, h);
    GdiFlush();

    bool saved = false;
    {
        // The frame leaves every pixel opaque; its alpha bytes are not meaningful.
        Gdiplus::Bitmap picture(w, h, w * 4, PixelFormat32bppRGB, static_cast<BYTE*>(bits));
        const std::wstring path = folder + L"\\" + shot.name;
        saved = picture.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
    }
    home.draggedRow = -1;
    return saved;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: kestrove-home-editor-shots OUTPUT-FOLDER\n", stderr);
        return 2;
    }
    kestrove::GdiplusSession gdiplus;
    if (!gdiplus.started()) return 1;
    CLSID png{};
    int failures = 0;
    if (!pngEncoder(png)) {
        failures = 1;
    } else {
        const Shot shots[] = {
            {L"home-editor-100.png", 1.0f, 1040, 720, -1, -1, -1},
            {L"home-editor-drag-100.png", 1.0f, 1040, 720, 1, 5, -1},
            {L"home-editor-150.png", 1.5f, 1040, 720, -1, -1, 8},
            {L"home-editor-drag-150.png", 1.5f, 1040, 720, 7, 2, -1},
            {L"home-editor-short-100.png", 1.0f, 1000, 661, 9, 10, -1},
        };
        for (const Shot& shot : shots) {
            if (!paintShot(shot, argv[1], png)) {
                std::fprintf(stderr, "could not write %ls\n", shot.name);
                ++failures;
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
