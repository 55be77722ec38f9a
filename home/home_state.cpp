/*
 * Keeps the one Home state in a function-local static made on first use, plus small services over
 * it; the repaint and save-timer requests do nothing while no window is open.
 */
#include "home/home_state.h"

namespace kestrove {

HomeWindowState& homeState()
{
    static HomeWindowState state;
    return state;
}

int32_t hitTest(float x, float y) { return hitTestRegions(homeState().hits, x, y); }

bool isHovered(HitKind kind, int32_t index)
{
    const HomeWindowState& home = homeState();
    return home.hoveredHit >= 0 && home.hoveredRegion.kind == kind && home.hoveredRegion.index == index;
}

void repaintHome()
{
    if (homeState().window)
        InvalidateRect(homeState().window, nullptr, FALSE);
}

void startSaveTimer()
{
    if (homeState().window)
        SetTimer(homeState().window, saveTimer, saveDelayMs, nullptr);
}

void changePage(HomePage page)
{
    HomeWindowState& home = homeState();
    home.previousPage = home.page;
    home.transition = 0;
    // The indicator slides from where it stands now, even in the middle of an earlier slide.
    home.tabIndicatorStart = home.tabIndicatorX;
    home.page = page;
    dropSnapshots();
    home.transitionStartTick = GetTickCount64();
}

} // namespace kestrove
