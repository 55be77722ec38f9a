// What a press on a region of any page or of the top bar does. The press acts when the
// button goes down; presses on tile rows start a drag instead and don't come here.
#include <optional>
#include <utility>

#include "core/settings.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/picker_editor.h"
#include "home/preview_paging.h"
#include "home/source_chips.h"
#include "home/tile_edits.h"

namespace kestrove {
namespace {

void showTab(int32_t index)
{
    HomeWindowState& home = homeState();
    if (index != static_cast<int32_t>(home.page) && index >= 0 && index < homePageCount) {
        if (index == static_cast<int32_t>(HomePage::Servers)) runServerCheck();
        changePage(static_cast<HomePage>(index));
    }
    home.hoveredHit = -1;
    repaintHome();
}

void editTiles(TileEdit edit, int32_t row)
{
    // A row the list no longer has (the list changed after the paint that placed it) is
    // ignored rather than edited.
    std::optional<std::vector<Tile>> tiles = editedTiles(settings(), selectedSourceFormat(), edit, row);
    if (tiles) storeEditedTiles(std::move(*tiles));
}

} // namespace

void activateHit(const HitRegion& hit)
{
    HomeWindowState& home = homeState();
    // A copy: a hook may open the window again, which replaces the stored hooks while one runs.
    const HomeHooks hooks = home.hooks;
    switch (hit.kind) {
    case HitKind::PrivacyLink:
        showTab(static_cast<int32_t>(HomePage::Privacy));
        break;
    case HitKind::ShortcutSwitch:
        settings().paused = !settings().paused;
        if (hooks.pauseChanged) hooks.pauseChanged();
        repaintHome();
        startSaveTimer();
        break;
    case HitKind::StartWithWindows:
        // The registry is the setting here: nothing goes into the settings file.
        if (hooks.isStartWithWindows && hooks.setStartWithWindows) {
            hooks.setStartWithWindows(!hooks.isStartWithWindows());
        }
        repaintHome();
        break;
    case HitKind::OpenLogFolder:
        if (hooks.openLogFolder) hooks.openLogFolder();
        break;
    case HitKind::SourceChip:
        if (hit.index >= 0 && hit.index < sourceChipCount) {
            home.selectedChip = hit.index;
            home.preview.page = 0;
            repaintHome();
        }
        break;
    case HitKind::TileCheckbox:
        editTiles(TileEdit::toggleShown, hit.index);
        break;
    case HitKind::MoveUp:
        editTiles(TileEdit::moveUp, hit.index);
        break;
    case HitKind::MoveDown:
        editTiles(TileEdit::moveDown, hit.index);
        break;
    case HitKind::TileRow:
        break; // a press on a row starts a drag instead
    case HitKind::ShowAll:
        editTiles(TileEdit::showAll, 0);
        break;
    case HitKind::ResetOrder:
        resetTileOrder(settings(), selectedSourceFormat());
        repaintHome();
        startSaveTimer();
        break;
    case HitKind::LivePreview: {
        const auto m = static_cast<int32_t>(home.preview.targets.size());
        if (clickPreview(m, home.preview.hoveredSlot, home.preview.page, home.preview.previousPage)) repaintHome();
        break;
    }
    case HitKind::Tab:
        showTab(hit.index);
        break;
    case HitKind::OpenLicences:
        if (hooks.openLicences) hooks.openLicences();
        break;
    case HitKind::CheckAgain:
        runServerCheck();
        repaintHome();
        break;
    }
}

} // namespace kestrove
