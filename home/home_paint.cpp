// Painting of the Home window: one frame buffer per paint, the top bar, and either the page
// or the slide and cross-fade between two pages rendered once into snapshots.
#include <windows.h>
#include "app/draw/gdiplus.h"

#include <algorithm>
#include <cmath>

#include "app/draw/gdi_owners.h"
#include "app/draw/ui_kit.h"
#include "core/settings.h"
#include "home/home_draw.h"
#include "home/home_frame.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"

namespace kestrove {

namespace {

// Creates each snapshot's section for renderPageSnapshot; replaceSnapshotMaker swaps it, and a
// null maker puts createTopDownSection back.
SectionMaker snapshotMaker = createTopDownSection;

// Indexed by page number: label i belongs to page i, and the Servers dot below is matched by that
// same index.
constexpr const wchar_t* tabLabels[homePageCount] = {L"Home", L"About", L"Privacy", L"Servers"};

float scaled(float length) { return length * homeState().scale; }

// The bitmap owns the bits, so deleting it frees both; resetting the struct leaves the null bitmap
// that marks no snapshot, so a second call does nothing.
void deleteSnapshot(PageSnapshot& snapshot)
{
    if (snapshot.bitmap)
        DeleteObject(snapshot.bitmap);
    snapshot = {};
}

// Runs right after hits is cleared, so the regions it adds for the tabs and the shortcut pill are
// the first in hits, which renderTransitionSnapshots counts on.
void paintTopBar(Gdiplus::Graphics& g, float width)
{
    HomeWindowState& home = homeState();
    const Palette& palette = home.palette;
    const float s = home.scale;

    const float bannerWidth = drawBanner(g, scaled(32), scaled(26), scaled(34));

    // The target follows the current page on every paint; animationTick moves tabIndicatorX toward
    // it.
    home.tabIndicatorTarget = homeTabX(s, bannerWidth, static_cast<int32_t>(home.page));
    // On the first paint the indicator is placed straight on its tab instead of sliding in.
    if (home.tabIndicatorX < 0)
        home.tabIndicatorX = home.tabIndicatorTarget;

    for (int32_t i = 0; i < homePageCount; ++i) {
        if (home.tabHover[i] < 0.01f)
            continue;
        // Hover fade to alpha: 0.6 gives 153, shifted into the top byte over the RGB of the hover
        // colour.
        const auto alpha = static_cast<uint32_t>(255 * home.tabHover[i]);
        fillRounded(g, toRectF(homeTabRect(s, bannerWidth, i)), scaled(18), (alpha << 24) | 0xE4ECF6u);
    }

    fillRounded(g, Gdiplus::RectF(home.tabIndicatorX, scaled(24), scaled(90), scaled(36)), scaled(18),
                palette.accentSoft);

    for (int32_t i = 0; i < homePageCount; ++i) {
        const HitBox tab = homeTabRect(s, bannerWidth, i);
        const float t = tabLabelWeight(s, home.tabIndicatorX, tab.X);
        drawBoldText(g, tabLabels[i], 13.5f, homeLerpColor(palette.muted, 0xFF1F3555, t), toRectF(tab), alignCentre);
        // The Servers tab shows a dot only once a check has filled serverCache: green when every
        // row is ok, amber when any failed.
        if (i == static_cast<int32_t>(HomePage::Servers) && !home.serverCache.empty()) {
            const bool allOk = std::all_of(home.serverCache.begin(), home.serverCache.end(),
                                           [](const ServerStatus& row) { return row.ok; });
            fillDot(g, Gdiplus::RectF(tab.X + scaled(90) - scaled(16), scaled(33), scaled(7), scaled(7)),
                    allOk ? 0xFF2E9E6A : 0xFFD98E2B);
        }
        home.hits.push_back({tab, HitKind::Tab, i});
    }

    const HitBox pill = homeSwitchRect(s, width);
    const bool paused = settings().paused;
    fillRounded(g, toRectF(pill), scaled(19), palette.white);
    outlineRounded(g, toRectF(pill), scaled(19),
                   isHovered(HitKind::ShortcutSwitch, 0) ? palette.accentSoft : 0xFFDCE4EF, scaled(1.2f));
    fillDot(g, Gdiplus::RectF(pill.X + scaled(16), scaled(37), scaled(8), scaled(8)), paused ? 0xFFC08A2B : 0xFF2E9E6A);
    const HitBox label = homeSwitchLabelRect(s, width);
    drawBoldText(g, paused ? L"Shift shortcut paused" : L"Shift shortcut is on", 13, palette.ink,
                 Gdiplus::RectF(label.X, label.Y, label.Width, label.Height), alignNear);
    drawToggleSwitch(g, homeSwitchToggleX(s, width), scaled(30), home.pauseKnob, false);
    home.hits.push_back({pill, HitKind::ShortcutSwitch, 0});
}

// Draws a snapshot onto the frame buffer with a constant opacity at a horizontal offset.
void blendSnapshot(HDC frameDc, HDC paintDc, const PageSnapshot& snapshot, int32_t offset, uint8_t alpha,
                   int32_t width, int32_t height)
{
    MemoryDc source(paintDc);
    if (!source.get())
        return;
    ScopedSelect selected(source.get(), snapshot.bitmap);
    // blendSpan clips the shifted picture to the window; a page slid fully out has nothing to
    // draw.
    const BlendSpan span = blendSpan(offset, width);
    if (span.width <= 0)
        return;
    // AC_SRC_ALPHA multiplies each pixel's own alpha by the constant one, so the transparent
    // pixels the page left unpainted keep the frame's background and top bar showing.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    AlphaBlend(frameDc, span.destinationX, 0, span.width, height, source.get(), span.sourceX, 0, span.width, height,
               blend);
}

// Both pages rendered once at this size; the incoming page's regions kept apart so the
// regions of every later frame can be rebuilt without painting it again.
void renderTransitionSnapshots(int32_t width, int32_t height)
{
    // Called only when snapshot 0 is missing or has another size, so after this step both slots
    // are empty before they are rendered.
    HomeWindowState& home = homeState();
    if (home.snapshots[0].bitmap && (home.snapshotWidth != width || home.snapshotHeight != height))
        deleteSnapshot(home.snapshots[0]);
    deleteSnapshot(home.snapshots[1]);
    // At this point hits holds only the top bar's regions; each render appends its page's regions
    // after them.
    const size_t topBar = home.hits.size();
    renderPageSnapshot(home.snapshots[0], home.previousPage, width, height);
    home.hits.resize(topBar);
    renderPageSnapshot(home.snapshots[1], home.page, width, height);
    // The incoming page's regions are copied out and then cut from hits; paintTransition appends
    // them again on each frame.
    home.incomingHits.assign(home.hits.begin() + static_cast<std::ptrdiff_t>(topBar), home.hits.end());
    home.hits.resize(topBar);
    home.snapshotWidth = width;
    home.snapshotHeight = height;
    // The clock starts after both renders, so time spent rendering does not eat into the slide.
    home.transitionStartTick = GetTickCount64();
    home.transition = 0;
}

// Returns false when the page must be painted directly instead.
bool paintTransition(HDC frameDc, HDC paintDc, Gdiplus::Graphics& g, int32_t width, int32_t height)
{
    HomeWindowState& home = homeState();
    // A resize during the slide renders both pages again at the new size and restarts the clock.
    if (!home.snapshots[0].bitmap || home.snapshotWidth != width || home.snapshotHeight != height) {
        renderTransitionSnapshots(width, height);
        // Without both pictures the slide would start over at every paint and never end:
        // settle on the new page instead.
        if (!home.snapshots[0].bitmap || !home.snapshots[1].bitmap) {
            dropSnapshots();
            home.transition = 1;
            return false;
        }
    }
    home.hits.insert(home.hits.end(), home.incomingHits.begin(), home.incomingHits.end());

    const TransitionFrame frame = transitionFrame(home.transition, home.previousPage, home.page, home.scale);
    // The GDI+ drawing of the background and top bar must reach the buffer before GDI blends over
    // it; both flushes keep that order.
    g.Flush(Gdiplus::FlushIntentionSync);
    GdiFlush();
    if (frame.drawOutgoing)
        blendSnapshot(frameDc, paintDc, home.snapshots[0], frame.outgoingOffset, frame.outgoingAlpha, width, height);
    if (frame.drawIncoming)
        blendSnapshot(frameDc, paintDc, home.snapshots[1], frame.incomingOffset, frame.incomingAlpha, width, height);
    GdiFlush();
    return true;
}

void prepareGraphics(Gdiplus::Graphics& g, Gdiplus::TextRenderingHint text)
{
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g.SetTextRenderingHint(text);
}

} // namespace

SectionMaker replaceSnapshotMaker(SectionMaker maker)
{
    SectionMaker previous = snapshotMaker;
    snapshotMaker = maker ? maker : createTopDownSection;
    return previous;
}

void paintPage(HomePage page, Gdiplus::Graphics& g, float width, float height)
{
    switch (page) {
    case HomePage::Privacy: paintPrivacyPage(g, width, height); break;
    case HomePage::Servers: paintServersPage(g, width, height); break;
    case HomePage::About: paintAboutPage(g, width, height); break;
    default: paintHomePage(g, width, height); break;
    }
}

void dropSnapshots()
{
    HomeWindowState& home = homeState();
    deleteSnapshot(home.snapshots[0]);
    deleteSnapshot(home.snapshots[1]);
    home.snapshotWidth = home.snapshotHeight = 0;
}

// The caller frees any bitmap already in snapshot: this overwrites the handle.
void renderPageSnapshot(PageSnapshot& snapshot, HomePage page, int32_t width, int32_t height)
{
    snapshot.bitmap = snapshotMaker(width, height, &snapshot.bits);
    if (!snapshot.bitmap) {
        snapshot = {};
        return;
    }
    // Zeroed pixels are fully transparent in premultiplied ARGB; the byte count is computed in
    // size_t, for example 800 by 600 gives 1,920,000.
    std::fill_n(static_cast<uint8_t*>(snapshot.bits), static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // GDI+ draws straight into the section's memory at 4 bytes a pixel; surface and g are
    // destroyed on return, before the snapshot is ever blended.
    Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(snapshot.bits));
    Gdiplus::Graphics g(&surface);
    prepareGraphics(g, Gdiplus::TextRenderingHintAntiAliasGridFit);
    paintPage(page, g, static_cast<float>(width), static_cast<float>(height));
}

void paintHomeFrame(HDC target, int32_t width, int32_t height)
{
    if (width <= 0 || height <= 0)
        return;
    void* bits = nullptr;
    // One top-down section per paint, selected into a memory DC for GDI and wrapped below as a
    // GDI+ bitmap, so both APIs draw into the same pixels.
    GdiObject<HBITMAP> buffer(createTopDownSection(width, height, &bits));
    MemoryDc frameDc(target);
    if (!buffer || !frameDc.get())
        return;
    ScopedSelect selected(frameDc.get(), buffer.get());
    {
        Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
        Gdiplus::Graphics g(&surface);
        prepareGraphics(g, Gdiplus::TextRenderingHintClearTypeGridFit);

        HomeWindowState& home = homeState();
        // hits is rebuilt in paint order on every frame; hover tests and clicks index into the
        // list of the last paint.
        home.hits.clear();
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        Gdiplus::LinearGradientBrush background(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, h),
                                                Gdiplus::Color(0xFFF6F8FC), Gdiplus::Color(0xFFEAF0F8));
        g.FillRectangle(&background, Gdiplus::RectF(0, 0, w, h));
        paintTopBar(g, w);

        // A transition below 1 means a slide is running; a false return falls through to a direct
        // paint of the new page.
        if (home.transition < 1 && paintTransition(frameDc.get(), target, g, width, height)) {
            // The frame shows the blended snapshots.
        } else {
            paintPage(home.page, g, w, h);
            if (home.snapshots[0].bitmap)
                dropSnapshots();
        }
        g.Flush(Gdiplus::FlushIntentionSync);
    }
    // The inner scope has already destroyed the GDI+ objects; the BitBlt copies the finished
    // buffer to the window in one step.
    GdiFlush();
    BitBlt(target, 0, 0, width, height, frameDc.get(), 0, 0, SRCCOPY);
}

} // namespace kestrove
