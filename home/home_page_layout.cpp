/*
 * Builds the Home page's geometry from the client size, scale, tile count and drag state, and
 * lists its click regions from the same boxes. Fixed lengths are design pixels times the scale.
 * The card widths, the picker card's bottom, the chip pitch, the row height and the preview follow
 * the client size. The preview gets its own scale, chosen so that the picker's layout fits the
 * panel, and is centred in it. homePageRegions only reads a finished layout; its order, together
 * with hitTestRegions, decides which region wins a press.
 */
#include "home/home_page_layout.h"

#include <algorithm>

namespace kestrove {
namespace {

// The picker's own tile geometry at the preview's scale; the preview frames it with a
// wider margin than the overlay window does.
MenuLayout previewGeometry(float p)
{
    MenuLayout g = menuLayoutForScale(p);
    g.tileCount = 0;
    // Five tiles with four gaps, two margins on each side. Two tile rows with one gap, plus three
    // margins and the header.
    g.width = 5 * g.tileWidth + 4 * g.gap + 4 * g.margin;
    g.height = g.headerHeight + 2 * g.tileHeight + g.gap + 3 * g.margin;
    return g;
}

} // namespace

HomePageLayout homePageLayout(float W, float H, float s, size_t rowCount, const RowDrag& drag)
{
    HomePageLayout l;
    l.scale = s;

    l.welcomeCard = {32 * s, 84 * s, W - 64 * s, 168 * s};
    l.startSwitchRegion = {56 * s, 204 * s, 300 * s, 30 * s};
    l.logFolderButton = {382 * s, 204 * s, 150 * s, 30 * s};
    l.privacyLink = {552 * s, 204 * s, 330 * s, 30 * s};

    l.pickerCard = {32 * s, 272 * s, W - 64 * s, H - 304 * s};
    l.listLeft = 292 * s;
    l.listRight = 622 * s;
    l.gridTop = 376 * s;
    l.cardBottom = H - 32 * s;
    const float L = l.listLeft;
    const float R = l.listRight;
    const float T = l.gridTop;

    // Rows and chips shrink on a short window so that they stay inside the card, ending
    // where the tile list does.
    const float available = l.cardBottom - 18 * s - T;

    // The chip rows close up only when nine rows of 31s would pass that line; the gap
    // between two rows stays 5s.
    const auto chipRows = static_cast<float>(sourceChipCell(sourceChipCount - 1).row + 1);
    // Adding one 5s gap back lets the last chip row end without a gap after it. Thus rows times
    // the pitch, less 5s, fits within available.
    const float chipPitch = std::min(31 * s, (available + 5 * s) / chipRows);
    for (int32_t i = 0; i < sourceChipCount; ++i) {
        const ChipCell cell = sourceChipCell(i);
        // Columns lie 56s apart and chips are 51s wide, leaving 5s between them.
        l.chips[i] = {60 * s + 56 * s * static_cast<float>(cell.column),
                      T + chipPitch * static_cast<float>(cell.row), 51 * s, chipPitch - 5 * s};
    }

    const auto n = static_cast<int32_t>(rowCount);
    // Zero or one row gets the whole available height, capped at 31s. Twelve rows in 294 get 24.5
    // each.
    l.rowHeight = std::min(31 * s, n > 1 ? available / static_cast<float>(n) : available);
    l.tileList = {L, T, 330 * s, l.rowHeight * static_cast<float>(n)};

    for (int32_t j = 0; j < n; ++j) {
        // The dragged row gets no slot here. The others take their slots from rowSlot.
        if (j == drag.draggedRow) continue;
        EditorRow row;
        row.row = j;
        const float y = T + static_cast<float>(rowSlot(drag, j)) * l.rowHeight;
        // The last 4s of each pitch stay empty under the row. The 16s checkbox is centred in what
        // remains.
        const float h = l.rowHeight - 4 * s;
        row.centreY = y + h / 2;
        row.background = {L, y, 330 * s, h};
        row.checkbox = {L + 28 * s, y + (h - 16 * s) / 2, 16 * s, 16 * s};
        // Wider than the drawn box and as tall as the row, so a press near the box still toggles
        // it.
        row.checkboxRegion = {L + 24 * s, y, 24 * s, h};
        row.up = {R - 56 * s, y + 3 * s, 24 * s, h - 6 * s};
        row.down = {R - 28 * s, y + 3 * s, 24 * s, h - 6 * s};
        l.rows.push_back(row);
    }
    // An index outside the list, such as a negative one, means nothing floats. The floating row
    // keeps the grab point under the pointer and overhangs the list by 4s on each side.
    l.floating = drag.draggedRow >= 0 && drag.draggedRow < n;
    if (l.floating) l.floatingRow = {L - 4 * s, drag.dragY - drag.grabOffset, 338 * s, l.rowHeight};

    l.showAll = {R - 196 * s, 346 * s, 86 * s, 26 * s};
    l.resetOrder = {R - 104 * s, 346 * s, 104 * s, 26 * s};

    l.previewLeft = R + 28 * s;
    // At W 1040 and scale 1, the panel spans 650 to 980, leaving the same 60 to the right edge as
    // the left margin of the card content.
    l.previewWidth = W - 710 * s;
    const float hp = l.cardBottom - 28 * s - T;
    l.previewPanel = {l.previewLeft, T, l.previewWidth, hp};
    // The smaller ratio, after 16s of padding, fits both ways. At 1040 x 720 and scale 1:
    // min(268/224, 314/516) ≈ 0.609.
    l.previewScale = std::min((hp - 16 * s) / 224, (l.previewWidth - 16 * s) / 516);
    l.preview = previewGeometry(l.previewScale);
    const auto pw = static_cast<float>(l.preview.width);
    const auto ph = static_cast<float>(l.preview.height);
    // Centres the picker's whole-pixel size inside the panel.
    l.previewRect = HitBox{l.previewLeft + (l.previewWidth - pw) / 2, T + (hp - ph) / 2, pw, ph};
    return l;
}

} // namespace kestrove

namespace kestrove {

std::vector<HitRegion> homePageRegions(const HomePageLayout& l)
{
    // Regions listed later win in hitTestRegions, except the tile rows and the preview. Those
    // yield to every other kind, which is why each row's controls need not follow it.
    std::vector<HitRegion> regions;
    regions.push_back({l.startSwitchRegion, HitKind::StartWithWindows, 0});
    regions.push_back({l.logFolderButton, HitKind::OpenLogFolder, 0});
    regions.push_back({l.privacyLink, HitKind::PrivacyLink, 0});
    for (int32_t i = 0; i < sourceChipCount; ++i) regions.push_back({l.chips[i], HitKind::SourceChip, i});
    for (const EditorRow& row : l.rows) {
        regions.push_back({row.checkboxRegion, HitKind::TileCheckbox, row.row});
        regions.push_back({row.up, HitKind::MoveUp, row.row});
        regions.push_back({row.down, HitKind::MoveDown, row.row});
        regions.push_back({row.background, HitKind::TileRow, row.row});
    }
    regions.push_back({l.showAll, HitKind::ShowAll, 0});
    regions.push_back({l.resetOrder, HitKind::ResetOrder, 0});
    regions.push_back({l.previewPanel, HitKind::LivePreview, 0});
    return regions;
}

} // namespace kestrove
