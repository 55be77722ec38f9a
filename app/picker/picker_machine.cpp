// The events of the picker: Shift tap, Escape, the timer and the drop-target calls.
#include "app/picker/picker_machine.h"

#include <algorithm>

#include "core/paths.h"

namespace kestrove {

namespace {

// More than nine targets means more than one page. Only then does a Shift tap over a shown menu
// turn the page instead of closing it.
constexpr int32_t singlePageTargets = 9;

// Shows OLE's effect bits as one decimal number; for example, 5 gives " (allowed effects 5)".
std::wstring allowedText(uint32_t allowed) { return L" (allowed effects " + std::to_wstring(allowed) + L")"; }

} // namespace

bool PickerMachine::cursorInside()
{
    // windowRect keeps its last placement while the window is hidden, so visibility is checked
    // first.
    return desk.windowVisible() && windowRect.contains(desk.cursor());
}

void PickerMachine::toIdle(OverlayStep then)
{
    // The state is set to Idle before the step runs, so the step and anything it triggers see the
    // cycle as ended.
    state = OverlayState::Idle;
    releasedInside = false;
    step(then);
}

void PickerMachine::shiftTap()
{
    // Messages dispatched while Drop waits on the data object must change nothing.
    if (dropInProgress) return;
    const bool inside = cursorInside();
    const auto n = static_cast<int32_t>(view.targets.size());
    // Trace: a shown menu with 14 targets and the cursor over it turns the page. The same tap over
    // a menu with 9 targets falls through to the switch and closes it.
    if (menuShown && state == OverlayState::Menu && inside && n > singlePageTargets) {
        turnPage(desk.now());
        repaint(); // also when there was only one page to turn to
        return;
    }
    switch (state) {
    case OverlayState::Probe:
        // A tap during a probe is ignored, and the running probe keeps its timings.
        return;
    case OverlayState::Menu:
        if (inside) {
            // A tap over a single-page menu closes it.
            toIdle(OverlayStep::Hide);
            return;
        }
        // Outside the menu, a tap starts a new probe, as it does from Idle or Closing.
        break;
    default:
        break;
    }
    state = OverlayState::Probe;
    // lastDragTick starts with the probe, so staleDrag is measured from here even before any
    // DragEnter. The first nudge comes 20 ms in, and timerTick spaces later ones 60 ms apart.
    stateTick = lastDragTick = desk.now();
    nextNudgeTick = stateTick + pickerTiming::firstNudge;
    step(OverlayStep::ShowProbe);
}

void PickerMachine::cancel()
{
    // Escape moves a probe or a menu into Closing. With releasedInside false, timerTick hides the
    // window 150 ms later unless a Drop comes first.
    if (state != OverlayState::Probe && state != OverlayState::Menu) return;
    state = OverlayState::Closing;
    stateTick = desk.now();
    releasedInside = false;
}

void PickerMachine::turnPage(uint64_t now)
{
    const int32_t pages = pageCount(view.targets.size());
    // Wraps forward; for example, with 3 pages, page 2 goes to 0. With one page, next equals the
    // current page and nothing changes.
    const int32_t next = ((view.page + 1) % pages + pages) % pages;
    if (next == view.page) return;
    // pageSlide 0 makes animationFrame slide the new page in, and it blocks hovering and dropping
    // until the slide reaches 1. Hover and the More dwell start again on the new page.
    view.pageSlide = 0;
    view.slideDirection = 1;
    view.previousPage = view.page;
    view.page = next;
    pageTick = now;
    view.hoveredSlot = -1;
    view.moreDwell = 0;
    view.hover.fill(0);
    layout.tileCount = slotCount(view.targets.size(), next);
    desk.log(L"page " + std::to_wstring(next + 1) + L" of " + std::to_wstring(pages));
}

int32_t PickerMachine::slotAt(ScreenPoint point) const
{
    // Hit testing works in window pixels, so the screen point is shifted by the window's corner.
    return hitSlot(layout, openedUpward, slotCount(view.targets.size(), view.page), point.x - windowRect.left,
                   point.y - windowRect.top);
}

uint32_t PickerMachine::hoverUpdate(ScreenPoint point, uint32_t allowed)
{
    if (!menuShown) {
        // Before the menu shows, a leftover hover is cleared without a repaint.
        if (view.hoveredSlot != -1 && view.pageSlide >= 1) {
            view.hoveredSlot = -1;
            hoverTick = desk.now();
        }
        return dropEffectNone;
    }
    // Nothing can be dropped on tiles that are still sliding in.
    if (view.pageSlide < 1) return dropEffectNone;
    const int32_t slot = slotAt(point);
    if (slot < 0) {
        if (view.hoveredSlot != -1) {
            view.hoveredSlot = -1;
            hoverTick = desk.now();
            repaint();
        }
        return dropEffectNone;
    }
    if (slot != view.hoveredSlot) {
        view.hoveredSlot = slot;
        // hoverTick restarts on every change of slot, and the More tile's dwell is measured from
        // it.
        hoverTick = desk.now();
        repaint();
    }
    const bool onTile = slotTile(view.targets.size(), view.page, slot) >= 0;
    // A hovered slot with no target tile, and a source that does not allow copying, both get no
    // effect.
    return onTile && (allowed & dropEffectCopy) ? dropEffectCopy : dropEffectNone;
}

DragEnterAnswer PickerMachine::dragEnter(const std::wstring& newPath, uint32_t allowed, ScreenPoint point)
{
    // In Idle, the answer stays unsupported, so the drag-image helper does not take part.
    if (state == OverlayState::Idle) return {};
    path = newPath;
    bool supported = !path.empty() && (allowed & dropEffectCopy);
    if (supported && !menuShown) {
        // The target list is fetched only when the menu is not yet shown.
        view.targets = desk.targetsFor(formatFromExtension(extensionOf(path)));
        view.page = view.previousPage = 0;
        view.pageSlide = 1;
        // At most one page of tiles fits the probe's layout: 4 targets give 4 tiles, and 20 give
        // 9.
        layout.tileCount = std::min(static_cast<int32_t>(view.targets.size()), singlePageTargets);
        supported = !view.targets.empty();
    }
    // Coming back to a shown menu keeps its targets and page; only the path is renewed.
    if (!supported) {
        desk.log(L"DragEnter: unsupported" + allowedText(allowed));
        lastDragTick = desk.now();
        state = OverlayState::Idle;
        releasedInside = false;
        // The hide is posted and happens when the message arrives, outside this drop-target call.
        desk.postCloseIfIdle();
        return {};
    }
    desk.log(L"DragEnter: " + fileNameOf(path) + allowedText(allowed));
    lastDragTick = desk.now();
    // Only a probe turns into a menu here; a Menu or Closing state keeps its state.
    if (state == OverlayState::Probe) {
        state = OverlayState::Menu;
        step(OverlayStep::ShowMenu);
    }
    return {hoverUpdate(point, allowed), true};
}

uint32_t PickerMachine::dragOver(ScreenPoint point, uint32_t allowed)
{
    // Stamped even in Idle, so a drag still moving over the window counts as recent.
    lastDragTick = desk.now();
    if (state == OverlayState::Idle) return dropEffectNone;
    return hoverUpdate(point, allowed);
}

void PickerMachine::dragLeave()
{
    if (view.hoveredSlot != -1) {
        view.hoveredSlot = -1;
        if (menuShown) repaint();
    }
    // With the button still held the drag may come back; released, it ended elsewhere.
    if (state != OverlayState::Idle && !desk.primaryButtonDown()) {
        releasedInside = false;
        state = OverlayState::Idle;
        desk.postCloseIfIdle();
    }
}

DropChoice PickerMachine::chooseDrop(ScreenPoint point, uint32_t allowed, const std::wstring& freshPath)
{
    // Stays set until finishDrop, so shiftTap and timerTick do nothing while Drop waits.
    dropInProgress = true;
    DropChoice choice;
    bool copy = false;
    if (state != OverlayState::Idle && menuShown && view.pageSlide >= 1) {
        const int32_t slot = slotAt(point);
        choice.tile = slot < 0 ? -1 : slotTile(view.targets.size(), view.page, slot);
        // The More slot is never a drop target.
        copy = choice.tile >= 0 && (allowed & dropEffectCopy);
    }
    // Without a fresh path from Drop's data object, nothing is copied even over a tile.
    choice.effect = copy && !freshPath.empty() ? dropEffectCopy : dropEffectNone;
    return choice;
}

void PickerMachine::finishDrop(const DropChoice& choice, uint32_t effect, const std::wstring& dropPath,
                               ScreenPoint point)
{
    dropInProgress = false;
    const bool wasActive = state != OverlayState::Idle;
    // The effect is the one the helper left. The bounds check lets through only real target
    // indices, not -1 and not the More slot.
    if (effect == dropEffectCopy && choice.tile >= 0 && choice.tile < static_cast<int32_t>(view.targets.size())) {
        const Target target = view.targets[static_cast<size_t>(choice.tile)];
        const TileCaption caption = tileCaption(target);
        desk.log(L"Drop: on " + caption.label + L" " + caption.subLabel + L" tile");
        // The menu is gone before the conversion starts.
        if (wasActive) toIdle(OverlayStep::Hide);
        desk.deliverDrop(dropPath, target, point);
        return;
    }
    desk.log(L"Drop: not on a tile");
    if (wasActive) toIdle(OverlayStep::Hide);
}

void PickerMachine::closeIfIdle()
{
    // Does something only if no DragEnter has made the state active again since the message was
    // posted.
    if (state == OverlayState::Idle) step(OverlayStep::Hide);
}

void PickerMachine::timerTick()
{
    // No state changes and no frames run while a Drop is being decided.
    if (dropInProgress) return;
    const bool inside = cursorInside();
    const bool down = desk.primaryButtonDown();
    const uint64_t now = desk.now();
    OverlayStep next = OverlayStep::None;
    switch (state) {
    case OverlayState::Probe:
        // The probe ends when the button is released or after more than 1499 ms; for example, it
        // is still waiting at 1499 ms and gives up at 1500 ms.
        if (!down || now - stateTick > pickerTiming::probeGiveUp) {
            state = OverlayState::Idle;
            releasedInside = false;
            next = OverlayStep::Hide;
        } else if (now >= nextNudgeTick) {
            nextNudgeTick = now + pickerTiming::nudgeInterval;
            next = OverlayStep::Nudge;
        } else {
            next = OverlayStep::FollowCursor;
        }
        break;
    case OverlayState::Menu:
        if (down) {
            // A drag abandoned over the menu with the button held.
            if (inside && now - lastDragTick > pickerTiming::staleDrag) {
                state = OverlayState::Idle;
                releasedInside = false;
                next = OverlayStep::Hide;
            }
        } else {
            state = OverlayState::Closing;
            stateTick = now;
            // A release over the menu keeps it up for 5000 ms, and a release elsewhere keeps it up
            // for 150 ms.
            releasedInside = inside;
        }
        break;
    case OverlayState::Closing:
        if (now - stateTick >= (releasedInside ? pickerTiming::closeDelayReleasedInside : pickerTiming::closeDelay)) {
            state = OverlayState::Idle;
            releasedInside = false;
            next = OverlayStep::Hide;
        }
        break;
    case OverlayState::Idle:
        break;
    }
    step(next);
    // The frame runs after the step, so a tick that hid the menu draws nothing.
    if (menuShown) animationFrame();
}

} // namespace kestrove
