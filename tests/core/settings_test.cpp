#include "core/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings_test_text.h"

using namespace kestrove;
using namespace kestrove::testing;

TEST(TileId, EveryKindOfTarget)
{
    struct Case { Target target; const wchar_t* id; };
    const Case cases[] = {
        {{Format::png, false, 0}, L"png"},
        {{Format::tiff, false, 0}, L"tiff"},
        {{Format::heic, false, 0}, L"heic"},
        {{Format::html, false, 0}, L"html"},
        {{Format::opus, false, 0}, L"opus"},
        {{Format::jpg, true, 0}, L"jpg70"},
        {{Format::png, false, 50}, L"resize50"},
        {{Format::none, false, 25}, L"resize25"},
        {{Format::jpg, true, 25}, L"resize25"}, // the resize wins over the smaller JPG
    };
    for (const auto& c : cases) EXPECT_EQ(tileId(c.target), c.id) << c.id;
}

TEST(ParseSettings, PausedLine)
{
    struct Case { const wchar_t* text; bool paused; };
    const Case cases[] = {
        {L"", false},
        {L"paused=1", true},
        {L"paused=1\r\n", true},
        {L"paused=1  \r \r", true},           // CRs and blanks at the end go, in any mix
        {L"# Kestrove settings\r\npaused=1\r\n", true},
        {L"paused=0", false},
        {L"paused= 1", false},
        {L"paused=true", false},
        {L"paused=01", false},
        {L"paused=", false},
        {L"paused=1\t", false},               // a tab is not trimmed
        {L"paused=1\npaused =0", true},       // a blank before "=" makes another key
        {L"paused=1\n paused=0", true},       // so does a blank at the start
        {L"paused=1\nPaused=0", true},        // keys are case-sensitive
        {L"paused\t=1", false},
        {L"#paused=1", false},                // a comment even with "="
        {L"paused=1\npaused=0", false},       // the last line decides
        {L"paused=0\npaused=1", true},
        {L"paused", false},
        {L"paused1", false},
        {L"\uFEFFpaused=1", false},           // a byte-order mark spoils the first key
        {L"\uFEFF# Kestrove settings\npaused=1", true},
        {L"garbage\n=1\n\n\t\npaused=1\n\n", true},
    };
    for (const auto& c : cases) EXPECT_EQ(parseSettings(c.text).paused, c.paused) << c.text;
}

TEST(ParseSettings, TileLines)
{
    struct Case { const wchar_t* text; const wchar_t* expected; };
    const Case cases[] = {
        {L"", L"running"},
        {L"# Kestrove settings\npaused=0\n", L"running"},
        {L"tiles.png=webp,,-jpg,PNG,banana,jpeg,", L"running; [png] WebP, -JPG, JPG"},
        {L"tiles.png=", L"running; [png] "},
        {L"tiles.png=,,-,--png,Jpg70", L"running; [png] "},
        {L"tiles.jpg=jpg70,-jpg70,resize50,-resize25,html,-html,resize75,HTML",
         L"running; [jpg] smaller JPG, -smaller JPG, ? 50 %, -? 25 %, HTML, -HTML"},
        // Every spelling the extension table knows, and the tokens of output-only HTML.
        {L"tiles.x=tif,heif,m4v,oga,jfif,jpeg,tiff", L"running; [x] TIFF, HEIC, MP4, OGG, JPG, JPG, TIFF"},
        {L"tiles.png=gif\ntiles.png=-bmp,ico", L"running; [png] -BMP, ICO"},
        {L"tiles.=png\ntiles.banana=gif\ntiles.PNG=jpg", L"running; [] PNG; [PNG] JPG; [banana] GIF"},
        {L"tiles.png=webp,gif\t", L"running; [png] WebP"},
        {L"tiles.png\t=gif", L"running; [png\t] GIF"},
        {L"tiles.png=gif \r\n", L"running; [png] GIF"},
        {L"tiles.png=gif=1,bmp", L"running; [png] BMP"}, // further "=" belong to the value
        {L" tiles.png=gif\ntiles=gif\ntile.png=gif\n#tiles.png=gif", L"running"},
        {L"paused=1\r\ntiles.mp3=wav,-ogg\r\ntiles.pdf=docx", L"paused; [mp3] WAV, -OGG; [pdf] DOCX"},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(parseSettings(c.text)), c.expected) << c.text;
}

TEST(ParseSettings, WelcomeTextIsAlwaysTheProgramsOwn)
{
    EXPECT_EQ(parseSettings(L"welcomeText=Hello\nwelcome=Hello").welcomeText,
              L"Welcome to Kestrove, a file converter software developed by Ruvi.");
}

TEST(SerializeSettings, WritesTheCommentThePauseAndOneLinePerList)
{
    Settings defaults;
    EXPECT_EQ(serializeSettings(defaults), L"# Kestrove settings\npaused=0\n");

    Settings edited;
    edited.paused = true;
    edited.welcomeText = L"never written";
    edited.tiles[L"png"] = {};
    edited.tiles[L"jpg"] = {{{Format::jpg, true, 0}, false}, {{Format::jpg, false, 50}, true},
                            {{Format::none, false, 25}, false}, {{Format::html, false, 0}, true}};
    EXPECT_EQ(serializeSettings(edited),
              L"# Kestrove settings\npaused=1\ntiles.jpg=-jpg70,resize50,-resize25,html\ntiles.png=\n");
}

TEST(SerializeSettings, KindKeysInUtf16Order)
{
    // Inserted out of order; U+1F600 is a surrogate pair in UTF-16 and so comes before
    // U+FF21 there, although its code point is larger.
    const wchar_t* keys[] = {L"\uFF21", L"png2", L"\U0001F600", L"zz", L"PNG", L"", L"\u00E9", L"png"};
    Settings settings;
    for (const wchar_t* key : keys) settings.tiles[key] = {{{Format::gif, false, 0}, true}};
    EXPECT_EQ(serializeSettings(settings),
              L"# Kestrove settings\npaused=0\n"
              L"tiles.=gif\ntiles.PNG=gif\ntiles.png=gif\ntiles.png2=gif\ntiles.zz=gif\n"
              L"tiles.\u00E9=gif\ntiles.\U0001F600=gif\ntiles.\uFF21=gif\n");
}

TEST(SerializeSettings, TheExampleFile)
{
    // WebP hidden in the JPG list, OGG in the MP3 list, everything else shown as it comes.
    Settings settings;
    for (Format source : {Format::jpg, Format::mp3}) {
        std::vector<Tile> list = settings.tilesFor(source);
        for (Tile& tile : list) {
            if (tile.target.format == Format::webp || tile.target.format == Format::ogg) tile.shown = false;
        }
        settings.tiles[formatToken(source)] = list;
    }
    EXPECT_EQ(serializeSettings(settings),
              L"# Kestrove settings\n"
              L"paused=0\n"
              L"tiles.jpg=jpg70,png,-webp,avif,pdf,tiff,bmp,gif,ico,resize50,resize25\n"
              L"tiles.mp3=wav,m4a,flac,-ogg,opus\n");
}

TEST(SettingsRoundTrip, EveryKindWithTilesHiddenAndReordered)
{
    Settings original;
    original.paused = true;
    for (int value = 0; value <= 29; ++value) {
        const auto source = static_cast<Format>(value);
        std::vector<Tile> list = original.tilesFor(source);
        if (list.empty()) continue;
        // Reversed, with every other tile hidden: no default order or flag survives by chance.
        std::reverse(list.begin(), list.end());
        for (size_t i = 0; i < list.size(); i += 2) list[i].shown = false;
        original.tiles[formatToken(source)] = list;
    }
    ASSERT_EQ(original.tiles.size(), 28u);
    original.tiles[L"banana"] = {{{Format::gif, false, 0}, false}};
    original.tiles[L"webp2"] = {};

    const std::wstring text = serializeSettings(original);
    const Settings parsed = parseSettings(text);
    EXPECT_EQ(parsed.paused, true);
    EXPECT_EQ(serializeSettings(parsed), text);
    ASSERT_EQ(parsed.tiles.size(), original.tiles.size());
    for (const auto& [kind, list] : original.tiles) {
        const std::vector<Tile>& back = parsed.tiles.at(kind);
        ASSERT_EQ(back.size(), list.size()) << kind;
        for (size_t i = 0; i < list.size(); ++i) {
            // The file carries no format for a resize tile; the tile lists give it back.
            Tile expected = list[i];
            if (expected.target.resizePercent != 0) expected.target.format = Format::none;
            EXPECT_EQ(describe(back[i]), describe(expected)) << kind << L" tile " << i;
        }
    }
    for (int value = 0; value <= 29; ++value) {
        const auto source = static_cast<Format>(value);
        EXPECT_EQ(describe(parsed.tilesFor(source)), describe(original.tilesFor(source))) << formatName(source);
    }
}
