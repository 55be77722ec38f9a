#pragma once
// The user's settings: the pause flag and, per kind of source file, an ordered list of
// picker tiles. The text form of settings.ini is read and written here as pure functions;
// the file itself lives in settings_file.h.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats.h"

namespace kestrove {

struct Tile {
    Target target;
    bool shown = true; // a hidden tile stays in its list and keeps its place
};

// Orders kind keys by their UTF-16 code units as unsigned numbers, so the file lists
// them in the same order on every platform.
struct KindKeyOrder {
    bool operator()(std::wstring_view a, std::wstring_view b) const;
    using is_transparent = void;
};

// Kind key (formatToken of a source format, or whatever key the file held) to the list the
// user stored for it.
using TileLists = std::map<std::wstring, std::vector<Tile>, KindKeyOrder>;

struct Settings {
    std::wstring welcomeText = L"Welcome to Kestrove, a file converter software developed by Ruvi.";
    bool paused = false; // the Shift shortcut is paused
    TileLists tiles;

    // Every default tile of the source kind exactly once, in the user's stored order and
    // with the stored shown flags where a list is stored; empty for none and HTML.
    std::vector<Tile> tilesFor(Format source) const;
};

// The id of a target in the settings file, also the key that matches stored tiles to
// default tiles: "resize50", "jpg70", or the format token.
std::wstring tileId(const Target& target);

// Reads the text of settings.ini; never fails: lines and ids that don't fit are skipped.
Settings parseSettings(std::wstring_view text);
// The text of settings.ini for these settings (LF line ends, no byte-order mark).
std::wstring serializeSettings(const Settings& settings);

// The one instance of the process, used on the UI thread only.
Settings& settings();

} // namespace kestrove
