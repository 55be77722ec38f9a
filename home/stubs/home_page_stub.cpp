// Placeholder until the Home page and its picker editor exist: an empty Home page, and the
// press actions the frame and the information pages need meanwhile.
#include "home/home_pages.h"
#include "home/home_state.h"
#include "core/settings.h"

namespace kestrove {

void paintHomePage(Gdiplus::Graphics&, float, float) {}

void activateHit(const HitRegion& hit)
{
    HomeWindowState& home = homeState();
    switch (hit.kind) {
    case HitKind::ShortcutSwitch:
        settings().paused = !settings().paused;
        if (home.hooks.pauseChanged)
            home.hooks.pauseChanged();
        repaintHome();
        startSaveTimer();
        break;
    case HitKind::Tab:
        if (hit.index != static_cast<int32_t>(home.page)) {
            if (hit.index == static_cast<int32_t>(HomePage::Servers))
                runServerCheck();
            changePage(static_cast<HomePage>(hit.index));
        }
        home.hoveredHit = -1;
        repaintHome();
        break;
    case HitKind::OpenLicences:
        if (home.hooks.openLicences)
            home.hooks.openLicences();
        break;
    case HitKind::CheckAgain:
        runServerCheck();
        repaintHome();
        break;
    default:
        break;
    }
}

void beginRowDrag(int32_t, float) {}
void moveRowDrag(float) {}
void endRowDrag() {}

} // namespace kestrove
