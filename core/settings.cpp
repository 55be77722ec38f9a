#include "core/settings.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace kestrove {
namespace {

// Built before the program's entry point runs, so every reader finds the defaults.
Settings globalSettings;

constexpr std::wstring_view tilesPrefix = L"tiles.";

// UTF-16 code units of a wide string; wide strings are UTF-32 off Windows.
std::u16string utf16Units(std::wstring_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t c : text) {
        auto value = static_cast<uint32_t>(c);
        if (value >= 0x10000 && value <= 0x10FFFF) {
            value -= 0x10000;
            units += static_cast<char16_t>(0xD800 + (value >> 10));
            units += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
        } else {
            units += static_cast<char16_t>(value);
        }
    }
    return units;
}

// One item of a "tiles." value; false when the item names no tile and is to be dropped.
bool readTile(std::wstring_view item, Tile& tile)
{
    tile = Tile{};
    if (!item.empty() && item.front() == L'-') {
        tile.shown = false;
        item.remove_prefix(1);
    }
    if (item == L"jpg70") {
        tile.target = {Format::jpg, true, 0};
    } else if (item == L"resize50") {
        tile.target = {Format::none, false, 50};
    } else if (item == L"resize25") {
        tile.target = {Format::none, false, 25};
    } else if (item == L"html") {
        tile.target = {Format::html, false, 0};
    } else {
        // The extension table also lets the other spellings it knows ("jpeg", "tif") in.
        tile.target = {formatFromExtension(L"." + std::wstring(item)), false, 0};
        if (tile.target.format == Format::none) return false;
    }
    return true;
}

std::vector<Tile> readTileList(std::wstring_view value)
{
    std::vector<Tile> list;
    for (;;) {
        size_t comma = value.find(L',');
        Tile tile;
        if (readTile(value.substr(0, comma), tile)) list.push_back(tile);
        if (comma == std::wstring_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return list;
}

void readLine(std::wstring_view line, Settings& result)
{
    // Only CR and blanks at the end go; a tab or a leading blank stays and spoils the line.
    while (!line.empty() && (line.back() == L'\r' || line.back() == L' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == L'#') return;
    size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) return;
    std::wstring_view key = line.substr(0, equals);
    std::wstring_view value = line.substr(equals + 1);
    if (key == L"paused") {
        result.paused = value == L"1";
    } else if (key.substr(0, tilesPrefix.size()) == tilesPrefix) {
        result.tiles[std::wstring(key.substr(tilesPrefix.size()))] = readTileList(value);
    }
}

} // namespace

bool KindKeyOrder::operator()(std::wstring_view a, std::wstring_view b) const
{
    if constexpr (sizeof(wchar_t) == 2) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
            return static_cast<uint16_t>(x) < static_cast<uint16_t>(y);
        });
    } else {
        return utf16Units(a) < utf16Units(b);
    }
}

std::wstring tileId(const Target& target)
{
    if (target.resizePercent != 0) return L"resize" + std::to_wstring(target.resizePercent);
    if (target.smallerJpg) return L"jpg70";
    return formatToken(target.format);
}

Settings parseSettings(std::wstring_view text)
{
    Settings result;
    for (;;) {
        size_t newline = text.find(L'\n');
        readLine(text.substr(0, newline), result);
        if (newline == std::wstring_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return result;
}

std::wstring serializeSettings(const Settings& settings)
{
    std::wstring text = L"# Kestrove settings\n";
    text += settings.paused ? L"paused=1\n" : L"paused=0\n";
    for (const auto& [kind, list] : settings.tiles) {
        text += tilesPrefix;
        text += kind;
        text += L'=';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += L',';
            if (!list[i].shown) text += L'-';
            text += tileId(list[i].target);
        }
        text += L'\n';
    }
    return text;
}

Settings& settings()
{
    return globalSettings;
}

} // namespace kestrove
