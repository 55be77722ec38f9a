/*
 * Applies one picker-editor press to a copy of a format's tile list, and writes lists into or
 * erases them from the settings' tiles map, keyed by the format's token. editedTiles never changes
 * the settings; its result is stored by passing it to storeTileList.
 */
#include "home/tile_edits.h"

#include <utility>

namespace kestrove {

std::optional<std::vector<Tile>> editedTiles(const Settings& settings, Format source, TileEdit edit, int32_t row)
{
    std::vector<Tile> tiles = settings.tilesFor(source);
    const auto n = static_cast<int32_t>(tiles.size());
    // showAll ignores row, so any value, even -1, is accepted for it; the other edits need 0 ≤ row
    // < n, so they always return nothing on an empty list.
    if (edit != TileEdit::showAll && (row < 0 || row >= n)) return std::nullopt;

    switch (edit) {
    case TileEdit::toggleShown:
        tiles[row].shown = !tiles[row].shown;
        break;
    case TileEdit::moveUp:
        if (row > 0) std::swap(tiles[row - 1], tiles[row]);
        break;
    case TileEdit::moveDown:
        if (row + 1 < n) std::swap(tiles[row], tiles[row + 1]);
        break;
    case TileEdit::showAll:
        for (Tile& tile : tiles) tile.shown = true;
        break;
    }
    return tiles;
}

void storeTileList(Settings& settings, Format source, std::vector<Tile> tiles)
{
    settings.tiles[formatToken(source)] = std::move(tiles);
}

void resetTileOrder(Settings& settings, Format source)
{
    settings.tiles.erase(formatToken(source));
}

} // namespace kestrove
