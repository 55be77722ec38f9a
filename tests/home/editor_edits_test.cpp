// The picker editor's presses on the settings alone: each edit is checked against the
// list the picker then offers and the settings file that the next save writes.
#include "home/tile_edits.h"

#include <gtest/gtest.h>

#include "core/settings_test_text.h"
#include "home/preview_paging.h"
#include "home/source_chips.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// The PNG source's default list in describe's form, where a leading - marks a hidden tile.
const wchar_t* const pngDefault = L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %";
// What serializeSettings writes when no tile list is stored; each case's saved file starts with
// it.
const wchar_t* const pngFile = L"# Kestrove settings\npaused=0\n";

// What the window does with a press: stores the list it gives; "Reset order" (no edit)
// drops the stored list.
bool press(Settings& settings, Format source, std::optional<TileEdit> edit, int32_t row)
{
    // Reset order counts as taken every time, even when nothing is stored.
    if (!edit) {
        resetTileOrder(settings, source);
        return true;
    }
    std::optional<std::vector<Tile>> tiles = editedTiles(settings, source, *edit, row);
    // editedTiles gives nothing for a row the current list lacks, and then nothing is stored.
    if (!tiles) return false;
    storeTileList(settings, source, std::move(*tiles));
    return true;
}

// An empty edit, which press treats as Reset order.
const std::optional<TileEdit> resetOrder;

struct EditCase {
    const char* name;
    std::wstring file; // settings.ini before the press
    Format source;
    std::optional<TileEdit> edit; // none: "Reset order"
    int32_t row;
    bool taken;             // the press counted (repaint and save)
    std::wstring tiles;     // what the picker offers afterwards
    std::wstring savedFile; // settings.ini written by the next save
};

} // namespace

TEST(TileEdits, EachPressOnTheList)
{
    // Every saved file begins with this header and paused=0 unless the case's file sets paused.
    const std::wstring header = pngFile;
    // The file uses tile ids such as resize50 and jpg70, while describe shows names such as PNG 50
    // %. In the hand-edited case, the second ico, the mp3 id and -bogus are dropped and the
    // missing PNG tiles are appended in default order; moveDown on row 0 then swaps ico and
    // resize25. A stale row is rejected whether it lies past the end or is -1.
    const EditCase cases[] = {
        {"hide the first tile", L"", Format::png, TileEdit::toggleShown, 0, true,
         L"-JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %",
         header + L"tiles.png=-jpg,webp,avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n"},
        {"show a hidden tile again", L"tiles.png=-jpg", Format::png, TileEdit::toggleShown, 0, true, pngDefault,
         header + L"tiles.png=jpg,webp,avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n"},
        {"hide the last resize tile of a JPG", L"", Format::jpg, TileEdit::toggleShown, 10, true,
         L"smaller JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, JPG 50 %, -JPG 25 %",
         header + L"tiles.jpg=jpg70,png,webp,avif,pdf,tiff,bmp,gif,ico,resize50,-resize25\n"},
        {"up on a middle row", L"", Format::png, TileEdit::moveUp, 3, true,
         L"JPG, WebP, PDF, AVIF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %",
         header + L"tiles.png=jpg,webp,pdf,avif,tiff,bmp,gif,ico,resize50,resize25\n"},
        {"down on the first row", L"", Format::png, TileEdit::moveDown, 0, true,
         L"WebP, JPG, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %",
         header + L"tiles.png=webp,jpg,avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n"},
        {"up on the first row stores the list unchanged", L"", Format::png, TileEdit::moveUp, 0, true, pngDefault,
         header + L"tiles.png=jpg,webp,avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n"},
        {"down on the last row stores the list unchanged", L"", Format::pdf, TileEdit::moveDown, 2, true,
         L"DOCX, RTF, TXT", header + L"tiles.pdf=docx,rtf,txt\n"},
        {"show all", L"tiles.mp3=-wav,flac,-opus", Format::mp3, TileEdit::showAll, 0, true,
         L"WAV, FLAC, OPUS, M4A, OGG", header + L"tiles.mp3=wav,flac,opus,m4a,ogg\n"},
        {"show all on a fully shown list still stores it", L"", Format::wav, TileEdit::showAll, 0, true,
         L"MP3, M4A, FLAC, OGG, OPUS", header + L"tiles.wav=mp3,m4a,flac,ogg,opus\n"},
        {"reset order drops the kind's line only", L"paused=1\ntiles.png=-ico,gif\ntiles.rtf=txt",
         Format::png, resetOrder, 0, true, pngDefault,
         L"# Kestrove settings\npaused=1\ntiles.rtf=txt\n"},
        {"reset order without a stored list", L"", Format::png, resetOrder, 0, true, pngDefault, header},
        {"an edit cleans a hand-edited line", L"tiles.png=ico,ico,mp3,resize25,-bogus,-jpg", Format::png,
         TileEdit::moveDown, 0, true, L"PNG 25 %, ICO, -JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, PNG 50 %",
         header + L"tiles.png=resize25,ico,-jpg,webp,avif,pdf,tiff,bmp,gif,resize50\n"},
        // A press placed by an earlier paint on a row the list no longer has is ignored.
        {"a stale checkbox row", L"", Format::pdf, TileEdit::toggleShown, 3, false, L"DOCX, RTF, TXT", header},
        {"a stale up row", L"", Format::pdf, TileEdit::moveUp, 5, false, L"DOCX, RTF, TXT", header},
        {"a stale down row", L"", Format::pdf, TileEdit::moveDown, -1, false, L"DOCX, RTF, TXT", header},
    };
    // Each case parses its own file, so no edit carries over to the next.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        Settings settings = parseSettings(c.file);
        EXPECT_EQ(press(settings, c.source, c.edit, c.row), c.taken);
        EXPECT_EQ(describe(settings.tilesFor(c.source)), c.tiles);
        EXPECT_EQ(serializeSettings(settings), c.savedFile);
        // What the next start reads back is what the editor showed.
        EXPECT_EQ(describe(parseSettings(serializeSettings(settings)).tilesFor(c.source)), c.tiles);
    }
}

// Hiding may go down to the last tile: the list keeps all six DOCX tiles, each marked hidden, and
// only the DOCX line is stored.
TEST(TileEdits, HidingEveryTileLeavesThePickerEmpty)
{
    Settings settings;
    const size_t n = settings.tilesFor(Format::docx).size();
    for (size_t row = 0; row < n; ++row) {
        ASSERT_TRUE(press(settings, Format::docx, TileEdit::toggleShown, static_cast<int32_t>(row)));
    }
    const std::vector<Tile> tiles = settings.tilesFor(Format::docx);
    EXPECT_EQ(describe(tiles), L"-PDF, -DOC, -RTF, -ODT, -TXT, -HTML");
    EXPECT_EQ(std::count_if(tiles.begin(), tiles.end(), [](const Tile& t) { return t.shown; }), 0);
    EXPECT_EQ(serializeSettings(settings),
              L"# Kestrove settings\npaused=0\ntiles.docx=-pdf,-doc,-rtf,-odt,-txt,-html\n");
    // Other kinds keep their defaults.
    EXPECT_EQ(describe(settings.tilesFor(Format::doc)), L"PDF, DOCX, RTF, ODT, TXT, HTML");
}

// Chips are read in index order; a new row starts at column 0 and each following chip sits one
// column further along, giving the grid below with rows joined by /.
TEST(SourceChips, GridOfNineRows)
{
    std::wstring grid;
    int32_t lastRow = 0;
    for (int32_t i = 0; i < sourceChipCount; ++i) {
        const ChipCell cell = sourceChipCell(i);
        if (i > 0) grid += cell.row != lastRow ? L" / " : L" ";
        EXPECT_EQ(cell.column, i == 0 || cell.row != lastRow ? 0 : sourceChipCell(i - 1).column + 1) << i;
        lastRow = cell.row;
        grid += formatName(sourceChipFormat(i));
    }
    EXPECT_EQ(grid, L"PNG JPG WebP AVIF / HEIC GIF TIFF BMP / ICO / PDF DOCX DOC RTF / ODT TXT / "
                    L"MP4 MOV MKV WEBM / AVI MP3 WAV M4A / AAC FLAC OGG OPUS / WMA");
    // Indices outside 0 to sourceChipCount - 1 give Format::none.
    EXPECT_EQ(sourceChipFormat(-1), Format::none);
    EXPECT_EQ(sourceChipFormat(sourceChipCount), Format::none);
}

// With 11 targets, page 0 holds eight tiles and More in slot 8; page 1 holds the other three with
// More in slot 3, which turns back to page 0.
TEST(PreviewPaging, MoreTurnsThePagesOfElevenTiles)
{
    int32_t page = 0;
    int32_t previous = 0;
    EXPECT_EQ(previewSlotCount(11, page), 9);
    // Only the More slot turns the page; any other part of the preview does nothing.
    EXPECT_FALSE(clickPreview(11, -1, page, previous));
    EXPECT_FALSE(clickPreview(11, 3, page, previous));
    EXPECT_EQ(page, 0);
    // Turning the page records the page left behind in previous.
    ASSERT_TRUE(clickPreview(11, 8, page, previous));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(previewSlotCount(11, page), 4); // the remaining three and More
    // Page 1 has no slot 8, so the click is ignored.
    EXPECT_FALSE(clickPreview(11, 8, page, previous));
    ASSERT_TRUE(clickPreview(11, 3, page, previous));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(previous, 1);
}

TEST(PreviewPaging, PagesThatNoLongerExistFallBackToTheFirst)
{
    // slots is what previewSlotCount returns and pageAfter is the page it writes back.
    struct Case { int32_t targets; int32_t page; int32_t slots; int32_t pageAfter; };
    // Nine targets fit on one page without More, so page 1 falls back to 0; 10 targets on page 1
    // show two tiles and More; 17 on page 2 show one tile and More; a negative page falls back to
    // 0.
    const Case cases[] = {
        {0, 0, 0, 0}, {1, 0, 1, 0}, {9, 0, 9, 0}, {9, 1, 9, 0}, {10, 1, 3, 1}, {10, 2, 9, 0},
        {17, 2, 2, 2}, {16, 1, 9, 1}, {11, -1, 9, 0},
    };
    for (const Case& c : cases) {
        int32_t page = c.page;
        EXPECT_EQ(previewSlotCount(c.targets, page), c.slots) << c.targets << " targets, page " << c.page;
        EXPECT_EQ(page, c.pageAfter) << c.targets << " targets, page " << c.page;
    }
    int32_t page = 0;
    int32_t previous = 0;
    EXPECT_FALSE(clickPreview(9, 8, page, previous)); // nine fit: slot 8 is a tile
}
