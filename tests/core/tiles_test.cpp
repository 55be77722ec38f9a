/*
 * Tests Settings::tilesFor, which gives the tile list a source format offers: its default list
 * when nothing is stored, otherwise the defaults reordered and flagged by the list stored under
 * the source's own kind key. Stored lists enter through parseSettings, the same path a file line
 * takes, and results are compared as describe text. The cases cover every default list, how stored
 * ids reorder and hide tiles, which ids vanish, which key counts, the editor's round trip, and a
 * seeded random check that each default tile appears exactly once with the right flag.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <random>

#include "core/settings_test_text.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// Shared parts of the default lists: the picture targets HEIC offers and the sound targets every
// video source, AAC and WMA get.
const wchar_t* const pictureTargets = L"JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO";
const wchar_t* const soundTargets = L"MP3, WAV, M4A, FLAC, OGG, OPUS";

// The list a source gets from settings holding one stored line "tiles.<kind>=<value>".
std::wstring tilesWithStored(Format source, const std::wstring& kind, const std::wstring& value)
{
    // One line parsed into otherwise default settings, so the list stored under kind is the only
    // one present.
    return describe(parseSettings(L"tiles." + kind + L"=" + value).tilesFor(source));
}

} // namespace

TEST(TilesFor, DefaultListOfEverySource)
{
    struct Case { Format source; std::wstring tiles; };
    const Case cases[] = {
        {Format::none, L""},
        {Format::png, L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
        {Format::jpg, L"smaller JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, JPG 50 %, JPG 25 %"},
        {Format::webp, L"JPG, PNG, AVIF, PDF, TIFF, BMP, GIF, ICO, WebP 50 %, WebP 25 %"},
        {Format::avif, L"JPG, PNG, WebP, PDF, TIFF, BMP, GIF, ICO, AVIF 50 %, AVIF 25 %"},
        {Format::tiff, L"JPG, PNG, WebP, AVIF, PDF, BMP, GIF, ICO, TIFF 50 %, TIFF 25 %"},
        {Format::bmp, L"JPG, PNG, WebP, AVIF, PDF, TIFF, GIF, ICO, BMP 50 %, BMP 25 %"},
        {Format::ico, L"JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO 50 %, ICO 25 %"},
        {Format::pdf, L"DOCX, RTF, TXT"},
        {Format::gif, L"JPG, PNG, WebP, AVIF, PDF, TIFF, BMP, ICO, GIF 50 %, GIF 25 %"},
        {Format::heic, std::wstring(pictureTargets) + L", JPG 50 %, JPG 25 %"},
        {Format::docx, L"PDF, DOC, RTF, ODT, TXT, HTML"},
        {Format::doc, L"PDF, DOCX, RTF, ODT, TXT, HTML"},
        {Format::rtf, L"PDF, DOCX, DOC, ODT, TXT, HTML"},
        {Format::odt, L"PDF, DOCX, DOC, RTF, TXT, HTML"},
        {Format::txt, L"PDF, DOCX, DOC, RTF, ODT, HTML"},
        {Format::html, L""},
        {Format::mp4, soundTargets},
        {Format::mov, soundTargets},
        {Format::mkv, soundTargets},
        {Format::webm, soundTargets},
        {Format::avi, soundTargets},
        {Format::mp3, L"WAV, M4A, FLAC, OGG, OPUS"},
        {Format::wav, L"MP3, M4A, FLAC, OGG, OPUS"},
        {Format::m4a, L"MP3, WAV, FLAC, OGG, OPUS"},
        {Format::aac, soundTargets},
        {Format::flac, L"MP3, WAV, M4A, OGG, OPUS"},
        {Format::ogg, L"MP3, WAV, M4A, FLAC, OPUS"},
        {Format::opus, L"MP3, WAV, M4A, FLAC, OGG"},
        {Format::wma, soundTargets},
    };
    // Thirty cases, matching the 0 to 29 range the random test casts source values from.
    ASSERT_EQ(std::size(cases), 30u);
    // Nothing is stored, so each result is the default list; none and HTML offer no tiles at all.
    const Settings nothingStored;
    for (const auto& c : cases) {
        EXPECT_EQ(describe(nothingStored.tilesFor(c.source)), c.tiles) << formatName(c.source);
    }
}

TEST(TilesFor, StoredListsDecideOrderAndFlags)
{
    struct Case { Format source; const wchar_t* stored; std::wstring tiles; };
    const Case cases[] = {
        // Stored tiles first, the defaults they don't mention after them, shown.
        {Format::png, L"gif,-jpg", L"GIF, -JPG, WebP, AVIF, PDF, TIFF, BMP, ICO, PNG 50 %, PNG 25 %"},
        // Resize tiles from the file carry no format and take the source's.
        {Format::png, L"resize25,-resize50", L"PNG 25 %, -PNG 50 %, JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO"},
        {Format::heic, L"-resize50", L"-JPG 50 %, " + std::wstring(pictureTargets) + L", JPG 25 %"},
        // A JPG source offers only the smaller JPG: a plain "jpg" vanishes.
        {Format::jpg, L"jpg,png,-jpg70",
         L"PNG, -smaller JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, JPG 50 %, JPG 25 %"},
        // The first occurrence of an id decides its place and flag.
        {Format::mp3, L"-ogg,wav,ogg,-wav,-ogg", L"-OGG, WAV, M4A, FLAC, OPUS"},
        {Format::mp3, L"-wav,-m4a,-flac,-ogg,-opus", L"-WAV, -M4A, -FLAC, -OGG, -OPUS"},
        // Ids that no default of the source holds vanish.
        {Format::pdf, L"pdf,resize50,jpg70,-txt,mp3,html,docx", L"-TXT, DOCX, RTF"},
        {Format::png, L"png,jpg70,mp3", L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
        {Format::txt, L"-html,-pdf", L"-HTML, -PDF, DOCX, DOC, RTF, ODT"},
        {Format::mp4, L"-opus,tif", L"-OPUS, MP3, WAV, M4A, FLAC, OGG"},
        {Format::png, L"", L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %"},
    };
    for (const auto& c : cases) {
        // The key is formatToken of the source, the only key tilesFor reads, as the next test
        // shows.
        EXPECT_EQ(tilesWithStored(c.source, formatToken(c.source), c.stored), c.tiles)
            << formatName(c.source) << L" " << c.stored;
    }
}

TEST(TilesFor, OnlyTheSourcesOwnKindKeyCounts)
{
    const std::wstring pngDefaults = L"JPG, WebP, AVIF, PDF, TIFF, BMP, GIF, ICO, PNG 50 %, PNG 25 %";
    // Neither an upper-case key nor another source's key changes the PNG list.
    EXPECT_EQ(tilesWithStored(Format::png, L"PNG", L"-gif"), pngDefaults);
    EXPECT_EQ(tilesWithStored(Format::png, L"jpg", L"-gif"), pngDefaults);
    // "jpeg" is read as JPG inside a list, but is no kind key.
    EXPECT_EQ(tilesWithStored(Format::jpg, L"jpeg", L"-png"), describe(Settings{}.tilesFor(Format::jpg)));
    // None and HTML have empty defaults, so a list stored under their key still gives nothing.
    EXPECT_EQ(tilesWithStored(Format::none, L"", L"png,jpg"), L"");
    EXPECT_EQ(tilesWithStored(Format::html, L"html", L"pdf,docx"), L"");
}

TEST(TilesFor, EditorStoredResizeTilesKeepTheirFormat)
{
    // What the editor stores is a list this function gave; giving it back changes nothing,
    // and a resize tile stored with another format still takes the default's.
    Settings settings;
    // Both resize tiles are stored with a foreign format; the result shows JPG for each, the
    // format of HEIC's defaults, and keeps the stored order and the hidden 25 % tile ahead of the
    // remaining defaults.
    settings.tiles[L"heic"] = {{{Format::png, false, 25}, false}, {{Format::jpg, false, 50}, true}};
    EXPECT_EQ(describe(settings.tilesFor(Format::heic)),
              L"-JPG 25 %, JPG 50 %, " + std::wstring(pictureTargets));
    // Storing the function's own result and asking again must give the same list, so saving from
    // the editor is stable.
    settings.tiles[L"heic"] = settings.tilesFor(Format::heic);
    EXPECT_EQ(describe(settings.tilesFor(Format::heic)),
              L"-JPG 25 %, JPG 50 %, " + std::wstring(pictureTargets));
}

TEST(TilesFor, AnyStoredListGivesEachDefaultOnceWithItsFirstFlag)
{
    // Seeded, so a failure replays: random lists of every id the file can hold.
    const std::vector<std::wstring> ids = {
        L"png", L"jpg", L"webp", L"avif", L"tiff", L"bmp", L"ico", L"pdf", L"gif", L"heic",
        L"docx", L"doc", L"rtf", L"odt", L"txt", L"html", L"mp4", L"mp3", L"wav", L"m4a",
        L"aac", L"flac", L"ogg", L"opus", L"wma", L"jpg70", L"resize50", L"resize25", L"jpeg"};
    // Fixed seed: the 500 rounds draw the same sources and lists on every run.
    std::mt19937 random(20261214);
    for (int round = 0; round < 500; ++round) {
        const auto source = static_cast<Format>(random() % 30);
        std::wstring value;
        // Zero to 15 entries, each possibly hidden, repeated, or an id the source has no default
        // for.
        const size_t count = random() % 16;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) value += L",";
            if (random() % 2) value += L"-";
            value += ids[random() % ids.size()];
        }
        // One parsed line, so settings.tiles holds exactly this list, later read through begin().
        const Settings settings = parseSettings(L"tiles." + formatToken(source) + L"=" + value);
        const std::vector<Tile> defaults = Settings{}.tilesFor(source);
        const std::vector<Tile> result = settings.tilesFor(source);
        SCOPED_TRACE(formatToken(source) + L"=" + value);

        // Equal size plus each default found exactly once means nothing is added or dropped.
        ASSERT_EQ(result.size(), defaults.size());
        for (const Tile& expected : defaults) {
            const std::wstring id = tileId(expected.target);
            int found = 0;
            // Both sides are described as shown, so the count compares targets only and ignores
            // the flag.
            for (const Tile& tile : result) found += describe(Tile{tile.target, true}) == describe(expected);
            EXPECT_EQ(found, 1) << id;
            // The shown flag is the one of the id's first stored occurrence, else true.
            bool shown = true;
            // The stored list is scanned in order and the first matching id sets the expected
            // flag; for mp3 with -ogg,wav,ogg, for example, the OGG tile must come out hidden.
            for (const Tile& stored : settings.tiles.begin()->second) {
                if (tileId(stored.target) == id) {
                    shown = stored.shown;
                    break;
                }
            }
            // Every result tile with this id is checked, which the count above makes exactly one.
            for (const Tile& tile : result) {
                if (tileId(tile.target) == id) {
                    EXPECT_EQ(tile.shown, shown) << id;
                }
            }
        }
    }
}
