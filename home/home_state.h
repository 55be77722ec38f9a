#pragma once
// The Home window's process-wide state and the frame's services to its pages. The state
// outlives the window: a reopened window shows the page, source chip, preview page and
// server check it was closed with.
#include <windows.h>
#include "app/draw/gdiplus.h"
#include <cstdint>
#include <vector>

#include "app/draw/picker_layout.h"
#include "core/status_rows.h"
#include "home/home_hooks.h"
#include "home/home_layout.h"

namespace kestrove {

// One page rendered off screen for a page transition; a null bitmap means none.
struct PageSnapshot {
    HBITMAP bitmap = nullptr;
    void* bits = nullptr; // the section's pixels, owned by bitmap
};

using GetSystemMetricsForDpiFn = int(WINAPI*)(int index, UINT dpi);

// Timer ids of the Home window.
constexpr UINT_PTR saveTimer = 1;
constexpr UINT_PTR animationTimer = 2;

struct HomeWindowState {
    bool classRegistered = false;
    GetSystemMetricsForDpiFn getSystemMetricsForDpi = nullptr; // looked up with the first window
    HWND window = nullptr;
    HomeHooks hooks;
    float scale = 1.0f; // window DPI / 96
    int32_t selectedChip = 0;
    HomePage page = HomePage::Home;

    std::vector<HitRegion> hits; // regions of the last paint, in paint order
    int32_t hoveredHit = -1;     // index in hits of the region under the pointer
    // The region hoveredHit named when the hover test found it: painting rebuilds hits, so
    // the hover looks compare against this copy rather than the list being rebuilt.
    HitRegion hoveredRegion;

    int32_t draggedRow = -1, dropRow = -1;
    float dragY = 0, grabOffset = 0;
    Gdiplus::RectF tileListRect;
    float rowHeight = 0;

    MenuState preview;
    Gdiplus::RectF previewRect;
    MenuLayout previewLayout;
    float previewScale = 1.0f;

    float pauseKnob = 0; // 1 = shortcut on
    float startKnob = 0;
    float tabIndicatorX = -1; // negative: not yet placed
    float tabIndicatorTarget = 0;
    float tabIndicatorStart = 0;
    float tabHover[homePageCount] = {};

    HomePage previousPage = HomePage::Home;
    float transition = 1.0f; // 1 = no transition running
    uint64_t transitionStartTick = 0;

    std::vector<ServerStatus> serverCache;

    PageSnapshot snapshots[2]; // [0] outgoing page, [1] incoming page
    int32_t snapshotWidth = 0, snapshotHeight = 0;
    std::vector<HitRegion> incomingHits;

    Palette palette;
};

inline Gdiplus::RectF toRectF(const HitBox& box) { return {box.X, box.Y, box.Width, box.Height}; }

// The one instance of the process (UI thread only).
HomeWindowState& homeState();

// Index in hits of the region under the point, -1 for none.
int32_t hitTest(float x, float y);
// Whether the region the last hover test found has this kind and index.
bool isHovered(HitKind kind, int32_t index);

// InvalidateRect of the open window without erasing; nothing while it is closed.
void repaintHome();
// (Re)starts the 400 ms timer that saves the settings after the last edit.
void startSaveTimer();

// The page change to another tab: starts the slide and cross-fade on the next paint.
void changePage(HomePage page);
// Runs the component checks for the Servers page and its tab dot.
void runServerCheck();

// Frees both page snapshots: the next transition renders them again.
void dropSnapshots();
// Renders one page off screen at the given client size; a null bitmap when that fails.
void renderPageSnapshot(PageSnapshot& snapshot, HomePage page, int32_t width, int32_t height);

} // namespace kestrove
