#include "home/tile_edits.h"

#include <utility>

namespace kestrove {

void storeTileList(Settings& settings, Format source, std::vector<Tile> tiles)
{
    settings.tiles[formatToken(source)] = std::move(tiles);
}

bool applyTileEdit(Settings& settings, Format source, TileEdit edit, int32_t row)
{
    if (edit == TileEdit::resetOrder) {
        settings.tiles.erase(formatToken(source));
        return true;
    }

    std::vector<Tile> tiles = settings.tilesFor(source);
    const auto n = static_cast<int32_t>(tiles.size());
    const bool rowEdit = edit != TileEdit::showAll;
    if (rowEdit && (row < 0 || row >= n)) return false;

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
    case TileEdit::resetOrder:
        break;
    }
    storeTileList(settings, source, std::move(tiles));
    return true;
}

} // namespace kestrove
