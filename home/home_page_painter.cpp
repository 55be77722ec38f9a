// The Home page: the welcome card and the picker editor with its live preview. Every
// box comes from homePageLayout, so what is drawn and what a click hits are the same.
#include <algorithm>
#include <string>
#include <vector>

#include "app/draw/picker_layout.h"
#include "app/draw/picker_painter.h"
#include "app/draw/ui_kit.h"
#include "core/settings.h"
#include "home/home_page_layout.h"
#include "home/home_pages.h"
#include "home/home_state.h"
#include "home/home_widgets.h"
#include "home/picker_editor.h"
#include "home/preview_paging.h"

namespace kestrove {
namespace {

using Gdiplus::Color;
using Gdiplus::Graphics;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

// Converts a region back into a GDI+ rectangle, so drawing and clicking use the same numbers.
RectF rectOf(const HitBox& box)
{
    return {box.X, box.Y, box.Width, box.Height};
}

// Takes any brush, so gradients use the same rounded shape.
void fillRound(Graphics& g, const Gdiplus::Brush& brush, const RectF& r, float radius)
{
    GraphicsPath path;
    addRoundRect(path, r.X, r.Y, r.Width, r.Height, radius);
    g.FillPath(&brush, &path);
}

void fillRound(Graphics& g, uint32_t colour, const RectF& r, float radius)
{
    Gdiplus::SolidBrush brush{Color(colour)};
    fillRound(g, brush, r, radius);
}

void fillEllipse(Graphics& g, uint32_t colour, float x, float y, float width, float height)
{
    Gdiplus::SolidBrush brush{Color(colour)};
    g.FillEllipse(&brush, x, y, width, height);
}

void paintWelcomeCard(Graphics& g, const HomePageLayout& l, float W)
{
    // Only reads the shared window state, for the palette and the switch knob.
    const HomeWindowState& home = homeState();
    const Palette& p = home.palette;
    const float s = l.scale;
    const RectF card = rectOf(l.welcomeCard);
    drawCard(g, card, 18 * s);
    {
        // Fades across the card's own span, from partly transparent (alpha 0x28) to fully
        // transparent.
        Gdiplus::LinearGradientBrush wash(PointF(32 * s, 0), PointF(W - 32 * s, 0), Color(0x289CB5D5),
                                          Color(0x009CB5D5));
        fillRound(g, wash, card, 18 * s);
    }
    drawLogo(g, W - 182 * s, 98 * s, 140 * s, 0.1f);
    {
        Gdiplus::LinearGradientBrush bar(PointF(0, 108 * s), PointF(0, 160 * s), Color(p.accent), Color(p.accentSoft));
        fillRound(g, bar, RectF(60 * s, 108 * s, 4 * s, 52 * s), 2 * s);
    }
    drawBoldText(g, L"Welcome to Kestrove,", 27, p.ink, RectF(78 * s, 100 * s, W - 284 * s, 38 * s), alignNear, true);
    drawBoldText(g, L"a file converter software developed by Ruvi.", 17, p.accent,
                 RectF(78 * s, 136 * s, W - 284 * s, 28 * s), alignNear, true);
    drawText(g, L"Drag a file in File Explorer, keep holding the mouse button and tap Shift. Drop it on a format.", 13,
             p.muted, RectF(60 * s, 172 * s, W - 264 * s, 22 * s), alignNear);

    // Drawn 4s inside startSwitchRegion, which begins at 56s, 204s.
    drawToggleSwitch(g, 60 * s, 208 * s, home.startKnob, isHovered(HitKind::StartWithWindows, 0));
    drawText(g, L"Start Kestrove with Windows", 13, p.ink, RectF(108 * s, 206 * s, 240 * s, 26 * s), alignNear);
    drawPillButton(g, rectOf(l.logFolderButton), L"Open log folder", isHovered(HitKind::OpenLogFolder, 0));

    const RectF link = rectOf(l.privacyLink);
    // A darker tint on hover. The pill's own region is privacyLink.
    fillRound(g, isHovered(HitKind::PrivacyLink, 0) ? 0xFFD3EBDE : 0xFFE8F4EE, link, 15 * s);
    // The dot starts 14s into the link, and the text begins past it at 582s.
    fillEllipse(g, 0xFF2E9E6A, 566 * s, 215 * s, 8 * s, 8 * s);
    drawBoldText(g, L"Your files never leave this PC  \u00B7  Privacy \u203A", 12.5f, 0xFF1E5B40,
                 RectF(582 * s, 204 * s, 294 * s, 30 * s), alignNear);
}

void paintChips(Graphics& g, const HomePageLayout& l)
{
    const HomeWindowState& home = homeState();
    const Palette& p = home.palette;
    const float s = l.scale;
    for (int32_t i = 0; i < sourceChipCount; ++i) {
        const bool selected = i == home.selectedChip;
        // Selection takes precedence over hover.
        const uint32_t fill = selected ? p.accent : isHovered(HitKind::SourceChip, i) ? p.accentSoft : 0xFFF1F5FA;
        const RectF chip = rectOf(l.chips[i]);
        fillRound(g, fill, chip, 8 * s);
        drawBoldText(g, formatName(sourceChipFormat(i)), 11, selected ? p.white : p.ink, chip, alignCentre);
    }
}

bool rowHovered(int32_t row)
{
    // Any of the row's four regions lights the whole row. Over the checkbox or an arrow, the hit
    // test reports that control, not the row.
    return isHovered(HitKind::TileCheckbox, row) || isHovered(HitKind::MoveUp, row) ||
           isHovered(HitKind::MoveDown, row) || isHovered(HitKind::TileRow, row);
}

void paintArrow(Graphics& g, float cx, float cy, float s, bool up, bool hovered)
{
    const Palette& p = homeState().palette;
    // The base lies 3.5s on one side of the centre and the apex 3.5s on the other: a triangle 9s
    // wide and 7s tall.
    const float base = up ? cy + 3.5f * s : cy - 3.5f * s;
    const float apex = up ? cy - 3.5f * s : cy + 3.5f * s;
    const PointF corners[] = {{cx - 4.5f * s, base}, {cx + 4.5f * s, base}, {cx, apex}};
    Gdiplus::SolidBrush brush{Color(hovered ? p.accent : 0xFF9AA8BA)};
    g.FillPolygon(&brush, corners, 3);
}

void paintRow(Graphics& g, const HomePageLayout& l, const EditorRow& row, const Tile& tile)
{
    const Palette& p = homeState().palette;
    const float s = l.scale;
    const RectF back = rectOf(row.background);
    fillRound(g, rowHovered(row.row) ? 0xFFEEF3F9 : 0xFFF8FAFD, back, 8 * s);

    // The grip: two columns of three dots.
    for (float x : {l.listLeft + 10 * s, l.listLeft + 15 * s}) {
        // Three dots at centreY - 6.5s, -1.5s and +3.5s, each 3s tall, so the column spans ±6.5s
        // about the centre.
        for (int k = 0; k < 3; ++k) {
            fillEllipse(g, 0xFFB4C2D4, x, row.centreY - 6.5f * s + 5 * s * static_cast<float>(k), 3 * s, 3 * s);
        }
    }

    const RectF box = rectOf(row.checkbox);
    // A shown tile's outline below uses the accent fill colour, so only an unchecked box shows a
    // grey border.
    fillRound(g, tile.shown ? p.accent : p.white, box, 4 * s);
    {
        GraphicsPath outline;
        addRoundRect(outline, box.X, box.Y, box.Width, box.Height, 4 * s);
        Gdiplus::Pen pen(Color(tile.shown ? p.accent : 0xFFA8B6C8), 1.3f * s);
        g.DrawPath(&pen, &outline);
    }
    if (tile.shown) {
        Gdiplus::Pen tick(Color(p.white), 2 * s);
        tick.SetLineJoin(Gdiplus::LineJoinRound);
        // Tick points are offsets inside the 16s box.
        const PointF points[] = {{box.X + 4 * s, box.Y + 8.5f * s},
                                 {box.X + 7 * s, box.Y + 11.5f * s},
                                 {box.X + 12.5f * s, box.Y + 5 * s}};
        g.DrawLines(&tick, points, 3);
    }

    const TileCaption caption = tileCaption(tile.target);
    // The label and sub-label columns start at 54s and 124s; the floating row uses the same
    // columns.
    drawBoldText(g, caption.label, 13.5f, tile.shown ? p.ink : p.muted, RectF(l.listLeft + 54 * s, back.Y, 70 * s, back.Height),
                 alignNear);
    drawText(g, caption.subLabel, 12, p.muted, RectF(l.listLeft + 124 * s, back.Y, 130 * s, back.Height), alignNear);

    // The centres at R - 44s and R - 16s are the middles of the up and down regions from
    // homePageLayout.
    paintArrow(g, l.listRight - 44 * s, row.centreY, s, true, isHovered(HitKind::MoveUp, row.row));
    paintArrow(g, l.listRight - 16 * s, row.centreY, s, false, isHovered(HitKind::MoveDown, row.row));
}

void paintFloatingRow(Graphics& g, const HomePageLayout& l, const Tile& tile)
{
    const Palette& p = homeState().palette;
    const float s = l.scale;
    const RectF floating = rectOf(l.floatingRow);
    // The floating copy has no checkbox or arrows, only the captions at the same x as a normal
    // row, so the text does not jump when a drag starts.
    fillRound(g, p.accentSoft, floating, 9 * s);
    const TileCaption caption = tileCaption(tile.target);
    drawBoldText(g, caption.label, 13.5f, p.ink, RectF(l.listLeft + 54 * s, floating.Y, 70 * s, floating.Height), alignNear);
    drawText(g, caption.subLabel, 12, 0xFF2E4566, RectF(l.listLeft + 124 * s, floating.Y, 130 * s, floating.Height),
             alignNear);
}

void paintPreview(Graphics& g, const HomePageLayout& l, const std::vector<Tile>& tiles)
{
    HomeWindowState& home = homeState();
    const Palette& p = home.palette;
    const float s = l.scale;
    drawBoldText(g, L"LIVE PREVIEW  \u00B7  hover it", 10.5f, p.muted, RectF(l.previewLeft, 352 * s, l.previewWidth, 16 * s),
                 alignNear);
    const RectF panel = rectOf(l.previewPanel);
    {
        Gdiplus::LinearGradientBrush wash(PointF(panel.X, panel.Y), PointF(panel.X + panel.Width, panel.Y + panel.Height),
                                          Color(0xFFDDE7F3), Color(0xFFB9CBE2));
        fillRound(g, wash, panel, 14 * s);
    }

    const Format source = selectedSourceFormat();
    MenuState& preview = home.preview;
    // Rebuilt from the shown tiles on every paint, so hiding a tile drops it from the preview at
    // once.
    preview.targets.clear();
    for (const Tile& tile : tiles) {
        if (tile.shown) preview.targets.push_back(tile.target);
    }
    preview.fileName = L"Photo" + formatExtension(source);
    preview.thumbnail = nullptr;
    preview.keepBackground = true;

    // Kept in the window state after this paint returns. tileCount, which previewGeometry left at
    // zero, comes from previewSlotCount for the targets and the current page.
    home.previewScale = l.previewScale;
    home.previewLayout = l.preview;
    home.previewLayout.tileCount = previewSlotCount(static_cast<int32_t>(preview.targets.size()), preview.page);
    home.previewRect = rectOf(l.previewRect);

    // The state above is recorded first, so an empty list still leaves the geometry in place.
    if (preview.targets.empty()) {
        drawText(g, L"No formats shown for this file type.", 13, p.ink, panel, alignCentre);
        return;
    }
    // The picker draws at the origin. The transform moves it to the preview rectangle and is then
    // restored for the painters that follow.
    Gdiplus::Matrix saved;
    g.GetTransform(&saved);
    g.TranslateTransform(home.previewRect.X, home.previewRect.Y);
    drawPicker(g, home.previewLayout, l.previewScale, preview);
    g.SetTransform(&saved);
}

} // namespace

void paintHomePage(Graphics& g, float W, float H)
{
    HomeWindowState& home = homeState();
    const Palette& p = home.palette;
    const float s = home.scale;
    // One copy of the list serves both the layout's row count and the per-row lookups below, so
    // row indexes stay within it.
    const std::vector<Tile> tiles = settings().tilesFor(selectedSourceFormat());
    const RowDrag drag{home.draggedRow, home.dropRow, home.dragY, home.grabOffset};
    const HomePageLayout l = homePageLayout(W, H, s, tiles.size(), drag);

    paintWelcomeCard(g, l, W);

    drawCard(g, rectOf(l.pickerCard), 18 * s);
    drawBoldText(g, L"Your picker", 20, p.ink, RectF(60 * s, 288 * s, 300 * s, 30 * s), alignNear, true);
    drawText(g, L"Choose the formats offered for each kind of file and their order. Drag rows to reorder.", 12.5f,
             p.muted, RectF(60 * s, 318 * s, W - 120 * s, 20 * s), alignNear);
    drawBoldText(g, L"WHEN I DRAG A\u2026", 10.5f, p.muted, RectF(60 * s, 352 * s, 200 * s, 16 * s), alignNear);
    paintChips(g, l);
    drawBoldText(g, std::wstring(L"FORMATS FOR ") + formatName(selectedSourceFormat()), 10.5f, p.muted,
                 RectF(l.listLeft, 352 * s, 330 * s, 16 * s), alignNear);

    home.tileListRect = rectOf(l.tileList);
    home.rowHeight = l.rowHeight;
    // row.row is below tiles.size(), because the layout was built from that size.
    for (const EditorRow& row : l.rows) paintRow(g, l, row, tiles[static_cast<size_t>(row.row)]);
    // Drawn after every row so it lies on top. l.floating already checked that draggedRow is in
    // range.
    if (l.floating) paintFloatingRow(g, l, tiles[static_cast<size_t>(home.draggedRow)]);

    drawPillButton(g, rectOf(l.showAll), L"Show all", isHovered(HitKind::ShowAll, 0));
    drawPillButton(g, rectOf(l.resetOrder), L"Reset order", isHovered(HitKind::ResetOrder, 0));

    paintPreview(g, l, tiles);

    const std::vector<HitRegion> regions = homePageRegions(l);
    // Appended to regions already recorded. Where they overlap, these later ones take precedence
    // in hitTestRegions.
    home.hits.insert(home.hits.end(), regions.begin(), regions.end());
}

} // namespace kestrove
