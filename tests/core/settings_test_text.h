#pragma once
// Readable descriptions of tiles and settings for the settings tests, built from the
// catalogue's display names only, so they don't depend on the code under test.
#include <string>
#include <vector>

#include "core/formats.h"
#include "core/settings.h"

namespace kestrove::testing {

// "PNG", "smaller JPG", "PNG 50 %", "? 25 %" for a resize tile without a format;
// a hidden tile gets a leading "-".
inline std::wstring describe(const Tile& tile)
{
    std::wstring text = tile.shown ? L"" : L"-";
    if (tile.target.smallerJpg) text += L"smaller ";
    text += formatName(tile.target.format);
    if (tile.target.resizePercent != 0) text += L" " + std::to_wstring(tile.target.resizePercent) + L" %";
    return text;
}

inline std::wstring describe(const std::vector<Tile>& tiles)
{
    std::wstring text;
    for (const Tile& tile : tiles) text += (text.empty() ? L"" : L", ") + describe(tile);
    return text;
}

// "paused" or "running", then one "[kind] tiles" entry per stored list in map order.
inline std::wstring describe(const Settings& settings)
{
    std::wstring text = settings.paused ? L"paused" : L"running";
    for (const auto& [kind, list] : settings.tiles) text += L"; [" + kind + L"] " + describe(list);
    return text;
}

} // namespace kestrove::testing
