// kestrove-picker-render.exe shots FOLDER | bench [FRAMES]
// Developer tool, not shipped. "shots" renders the picker painter's states into 32-bit
// premultiplied bitmaps, as the layered window receives them, and composes each over a plain
// desktop-like background into a PNG: the real pixels, which Wine cannot show on screen.
// "bench" prints the median time to paint one frame of each state at 100 % and 150 %.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "app/draw/gdiplus.h"
#include "app/draw/gdiplus_session.h"
#include "app/draw/picker_cache.h"
#include "app/draw/picker_header.h"
#include "app/draw/picker_painter.h"
#include "app/draw/ui_kit.h"
#include "picker_scenes.h"
#include "tools/png_encoder.h"

using namespace kestrove;

namespace {

// A plain wallpaper: a soft diagonal gradient with one broad glow, light or dark.
void paintDesktop(Gdiplus::Graphics& g, int width, int height, bool dark)
{
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    // The base gradient runs from the top-left corner to the bottom-right, with its colors chosen
    // by dark.
    Gdiplus::LinearGradientBrush base(Gdiplus::PointF(0, 0), Gdiplus::PointF(w, h),
                                      Gdiplus::Color(dark ? 0xFF1A2130 : 0xFFDDE7F2),
                                      Gdiplus::Color(dark ? 0xFF2B3850 : 0xFFB9CCE2));
    g.FillRectangle(&base, 0.0f, 0.0f, w, h);
    Gdiplus::GraphicsPath glow;
    // For a 100 by 100 image, the ellipse spans x from -20 to 70 and y from 30 to 140, so only
    // part of the glow falls inside.
    glow.AddEllipse(-0.2f * w, 0.3f * h, 0.9f * w, 1.1f * h);
    Gdiplus::PathGradientBrush glowBrush(&glow);
    glowBrush.SetCenterColor(Gdiplus::Color(dark ? 0x5A4A6A9A : 0x70FFFFFF));
    Gdiplus::Color edge(0x00FFFFFF);
    INT edges = 1;
    // A single fully transparent surround color for the whole edge makes the glow fade out to
    // nothing over the base gradient.
    glowBrush.SetSurroundColors(&edge, &edges);
    g.FillPath(&glowBrush, &glow);
}

void renderInto(Gdiplus::Bitmap& surface, const MenuLayout& layout, double scale, const MenuState& state)
{
    Gdiplus::Graphics g(&surface);
    // medianMilliseconds sets the same two modes, so the shots and the part timings paint the same
    // way.
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    drawPicker(g, layout, scale, state);
}

int shots(const std::wstring& folder)
{
    CLSID png{};
    if (!pngEncoder(png)) {
        std::fwprintf(stderr, L"No PNG encoder.\n");
        return 1;
    }
    Gdiplus::Bitmap thumbnail(96, 64, PixelFormat32bppARGB);
    paintSampleThumbnail(thumbnail);
    int failures = 0;
    // Every scene is written light at both scales. The dark pass keeps only the three scenes named
    // below.
    for (double scale : {1.0, 1.5}) {
        MenuLayout layout = menuLayoutForScale(scale);
        for (const PickerScene& scene : pickerScenes(&thumbnail)) {
            for (bool dark : {false, true}) {
                bool everyScene = !dark;
                if (!everyScene && scene.name != L"page1" && scene.name != L"hover" && scene.name != L"more-dwell")
                    continue;
                MenuState state = scene.state;
                // The tile count is set per scene from its targets and page, since one layout
                // object is reused across all scenes at a scale.
                layout.tileCount = slotCount(state.targets.size(), state.page);
                Gdiplus::Bitmap window(layout.width, layout.height, PixelFormat32bppPARGB);
                renderInto(window, layout, scale, state);

                // The desktop margin grows with the scale: 40 pixels at 100 % and 60 at 150 %.
                int border = static_cast<int>(40 * scale);
                Gdiplus::Bitmap desktop(layout.width + 2 * border, layout.height + 2 * border, PixelFormat32bppARGB);
                {
                    Gdiplus::Graphics g(&desktop);
                    paintDesktop(g, static_cast<int>(desktop.GetWidth()), static_cast<int>(desktop.GetHeight()), dark);
                    g.DrawImage(&window, border, border, layout.width, layout.height);
                }
                wchar_t name[200];
                std::swprintf(name, 200, L"%ls\\picker-%ls-%ls-%d.png", folder.c_str(), scene.name.c_str(),
                              dark ? L"dark" : L"light", static_cast<int>(scale * 100 + 0.5));
                // A failed save is counted and the loop goes on, so one bad file doesn't stop the
                // rest.
                if (desktop.Save(name, &png, nullptr) != Gdiplus::Ok) {
                    std::fwprintf(stderr, L"Could not write %ls\n", name);
                    ++failures;
                }
            }
        }
    }
    return failures == 0 ? 0 : 1;
}

double milliseconds(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    // Counter ticks times 1000, divided by ticks per second. At 10000000 ticks per second, 25000
    // ticks give 2.5 ms.
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Paint>
double medianMilliseconds(int frames, int width, int height, Paint paint)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    // One surface serves every frame. Only the paint call between the two counter reads is timed,
    // not the making of the Graphics.
    Gdiplus::Bitmap surface(width, height, PixelFormat32bppPARGB);
    for (int i = 0; i < frames; ++i) {
        Gdiplus::Graphics g(&surface);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        g.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        LARGE_INTEGER start;
        LARGE_INTEGER end;
        QueryPerformanceCounter(&start);
        paint(g);
        QueryPerformanceCounter(&end);
        times.push_back(milliseconds(start, end, frequency));
    }
    std::sort(times.begin(), times.end());
    // Takes the element at size/2 after sorting. For 100 frames that is index 50, the upper of the
    // two middle times. frames must be at least 1, or the vector is empty.
    return times[times.size() / 2];
}

// Where a settled frame's time goes.
void benchParts(int frames)
{
    std::printf("\nParts of a settled frame, median (ms)\n");
    std::printf("%-18s %14s %14s\n", "part", "100 %", "150 %");
    MenuState state;
    state.fileName = L"IMG_20240612_harbour at dusk.jpg";
    // Each part is drawn alone at its place in the panel, so its cost shows apart from the rest of
    // the frame.
    struct Part {
        const char* name;
        void (*paint)(Gdiplus::Graphics&, const MenuLayout&, float, const MenuState&);
    };
    // The lambdas capture nothing, so each one converts to the plain function pointer that the
    // struct holds.
    const Part parts[] = {
        {"panel shadow", [](Gdiplus::Graphics& g, const MenuLayout& l, float s, const MenuState&) {
             float m = static_cast<float>(l.margin);
             drawSoftShadow(g, m + 6 * s, m + 8 * s, l.width - 2 * m - 12 * s, l.height - 2 * m - 12 * s, 20 * s,
                            10 * s, 4 * s, 9);
         }},
        {"header", [](Gdiplus::Graphics& g, const MenuLayout& l, float s, const MenuState& st) {
             drawPickerHeader(g, l, s, st);
         }},
        {"logo", [](Gdiplus::Graphics& g, const MenuLayout& l, float s, const MenuState&) {
             drawLogo(g, static_cast<float>(l.margin + l.pad) + 7 * s, static_cast<float>(l.margin) + 16 * s, 24 * s, 1);
         }},
        {"chip shadow", [](Gdiplus::Graphics& g, const MenuLayout& l, float s, const MenuState&) {
             drawSoftShadow(g, static_cast<float>(l.margin + l.pad) + 2 * s, static_cast<float>(l.margin) + 14 * s,
                            124 * s, 30 * s, 17 * s, 4 * s, 2 * s, 9);
         }},
        {"one tile", [](Gdiplus::Graphics& g, const MenuLayout& l, float s, const MenuState&) {
             drawTile(g, static_cast<float>(l.margin + l.pad), static_cast<float>(l.margin + l.headerHeight),
                      static_cast<float>(l.tileWidth), static_cast<float>(l.tileHeight), s, L"WebP", L"Web", 0, 0,
                      false);
         }},
        {"one tile shadow", [](Gdiplus::Graphics& g, const MenuLayout& l, float s, const MenuState&) {
             float x = static_cast<float>(l.margin + l.pad);
             float y = static_cast<float>(l.margin + l.headerHeight);
             drawSoftShadow(g, x + 3 * s, y + 4 * s, l.tileWidth - 6 * s, l.tileHeight - 6 * s, 11 * s, 5 * s, 2 * s,
                            10);
         }},
    };
    for (const Part& part : parts) {
        std::printf("%-18s", part.name);
        for (double scale : {1.0, 1.5}) {
            MenuLayout layout = menuLayoutForScale(scale);
            auto s = static_cast<float>(scale);
            // Every part and both scales use the same default state, which has only a file name
            // set.
            double ms = medianMilliseconds(frames, layout.width, layout.height,
                                           [&](Gdiplus::Graphics& g) { part.paint(g, layout, s, state); });
            std::printf("   %13.2f", ms);
        }
        std::printf("\n");
    }
}

int bench(int frames)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    Gdiplus::Bitmap thumbnail(96, 64, PixelFormat32bppARGB);
    paintSampleThumbnail(thumbnail);
    std::printf("Picker frame paint, median and slowest of %d frames (ms; the repaint timer is 15 ms)\n", frames);
    std::printf("%-18s %14s %14s\n", "state", "100 %", "150 %");
    for (const PickerScene& scene : pickerScenes(&thumbnail)) {
        std::printf("%-18ls", scene.name.c_str());
        for (double scale : {1.0, 1.5}) {
            MenuLayout layout = menuLayoutForScale(scale);
            // Set from the scene's targets and page before painting, as shots does.
            layout.tileCount = slotCount(scene.state.targets.size(), scene.state.page);
            // The layered window's surface is made afresh for every frame as well.
            std::vector<double> times;
            for (int i = 0; i < frames; ++i) {
                LARGE_INTEGER start;
                LARGE_INTEGER end;
                QueryPerformanceCounter(&start);
                {
                    // Making and freeing the surface happen inside the timed block, unlike
                    // medianMilliseconds, which reuses one surface.
                    Gdiplus::Bitmap surface(layout.width, layout.height, PixelFormat32bppPARGB);
                    renderInto(surface, layout, scale, scene.state);
                }
                QueryPerformanceCounter(&end);
                times.push_back(milliseconds(start, end, frequency));
            }
            std::sort(times.begin(), times.end());
            // After sorting, back() is the slowest frame and size/2 is the median.
            std::printf("   %5.2f / %5.2f", times[times.size() / 2], times.back());
        }
        std::printf("\n");
    }
    // The per-part table follows the per-scene table and uses the same frame count.
    benchParts(frames);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::wstring mode = argc > 1 ? argv[1] : L"";
    if (mode != L"shots" && mode != L"bench") {
        std::fwprintf(stderr, L"Usage: kestrove-picker-render shots FOLDER | bench [FRAMES]\n");
        return 2;
    }
    if (mode == L"shots" && argc < 3) {
        std::fwprintf(stderr, L"Usage: kestrove-picker-render shots FOLDER\n");
        return 2;
    }
    kestrove::GdiplusSession gdiplus;
    if (!gdiplus.started()) {
        std::fwprintf(stderr, L"GDI+ did not start.\n");
        return 1;
    }
    // FRAMES defaults to 100 and is raised to at least 1, so a zero or unparsable value still
    // times one frame.
    const int result = mode == L"shots" ? shots(argv[2]) : bench(argc > 2 ? std::max(1, _wtoi(argv[2])) : 100);
    // The kept pictures are GDI+ bitmaps: they go before GDI+ does.
    releasePickerCaches();
    // The GDI+ session ends only when wmain returns, after the caches are gone.
    return result;
}
