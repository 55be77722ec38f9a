// What the picker does to the screen: place, show, nudge, hide, and the animation frame.
#include <algorithm>
#include <cmath>

#include "app/picker/picker_machine.h"
#include "app/picker/picker_placement.h"
#include "core/paths.h"

namespace kestrove {

void PickerMachine::repaint()
{
    view.headerAtBottom = openedUpward;
    view.fileName = fileNameOf(path);
    desk.paintMenu();
}

void PickerMachine::place(ScreenPoint cursor)
{
    const ScreenRect area = usableArea(desk.monitorAt(cursor), cursor);
    scale = desk.scaleAt(cursor);
    layout = menuLayoutForScale(scale);
    const MenuPlacement placement = placeMenu(layout, cursor, area);
    windowRect = placement.rect;
    openedUpward = placement.openedUpward;
    view.originX = placement.originX;
    view.originY = placement.originY;
    desk.presentProbe(windowRect);
}

void PickerMachine::step(OverlayStep which)
{
    switch (which) {
    case OverlayStep::None:
        return;
    case OverlayStep::ShowProbe:
        // Every cycle starts fresh: no target list, page, hover or thumbnail survives a drag.
        menuShown = false;
        nudgeCount = 0;
        ++probeNumber;
        path.clear();
        view = MenuState{};
        desk.freeThumbnail();
        place(desk.cursor());
        desk.showOnTop(windowRect);
        desk.startTimer();
        return;
    case OverlayStep::ShowMenu:
        // The probe already has the menu's size and place: nothing moves.
        menuShown = true;
        shownTick = desk.now();
        lastFrameTick = 0;
        view.appear = 0;
        repaint();
        desk.postLoadThumbnail();
        desk.log(L"menu shown (after " + std::to_wstring(nudgeCount) + L" nudge" + (nudgeCount == 1 ? L"" : L"s") +
                 L", " + std::to_wstring(view.targets.size()) + L" formats)");
        return;
    case OverlayStep::Hide:
        desk.stopTimerAndHide();
        desk.log(menuShown ? L"menu closed" : L"menu not shown (no supported single-file drag detected)");
        menuShown = false;
        view.hoveredSlot = -1;
        return;
    case OverlayStep::FollowCursor: {
        const ScreenPoint cursor = desk.cursor();
        if (windowRect.contains(cursor)) return;
        place(cursor);
        desk.keepOnTop();
        return;
    }
    case OverlayStep::Nudge: {
        // Out by one pixel, then back on the next nudge; outward to the left unless the
        // cursor sits at the probe's left edge, so that it stays over the probe.
        const ScreenPoint cursor = desk.cursor();
        const int32_t direction =
            (nudgeCount % 2 != 0) ? -lastNudgeDir : (cursor.x <= windowRect.left + 1 ? 1 : -1);
        lastNudgeDir = direction;
        desk.nudgeCursorTo({cursor.x + direction, cursor.y});
        ++nudgeCount;
        return;
    }
    }
}

void PickerMachine::animationFrame()
{
    const uint64_t t = desk.now();
    const float dt = lastFrameTick == 0 ? 0.016f : static_cast<float>(std::min((t - lastFrameTick) / 1000.0, 0.1));
    lastFrameTick = t;
    bool changed = false;

    if (view.appear < 1) {
        view.appear = static_cast<float>(std::min((t - shownTick) / pickerTiming::popIn, 1.0));
        changed = true;
    }
    if (view.pageSlide < 1) {
        view.pageSlide = static_cast<float>(std::min((t - pageTick) / pickerTiming::pageSlide, 1.0));
        changed = true;
    }
    const float washStep = static_cast<float>(pickerTiming::hoverWashPerSecond) * dt;
    for (int32_t i = 0; i < maxSlots; ++i) {
        float& hover = view.hover[static_cast<size_t>(i)];
        const float goal = i == view.hoveredSlot ? 1.0f : 0.0f;
        if (std::fabs(hover - goal) > 0.001f) {
            hover = hover < goal ? std::min(hover + washStep, goal) : std::max(hover - washStep, goal);
            changed = true;
        }
    }

    const bool onMore = slotTile(view.targets.size(), view.page, view.hoveredSlot) == moreSlot && view.pageSlide >= 1;
    if (onMore) {
        const double dwell = (t - hoverTick) / pickerTiming::moreDwell;
        if (dwell < 1) {
            view.moreDwell = static_cast<float>(dwell);
        } else {
            view.moreDwell = 1;
            turnPage(desk.now());
        }
        repaint(); // the dwell's progress shows on the More tile
    } else if (view.moreDwell != 0) {
        view.moreDwell = 0;
        repaint();
    } else if (changed) {
        repaint();
    }
}

} // namespace kestrove
