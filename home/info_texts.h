#pragma once
// The texts of the About and Privacy pages. Portable, so their wording is tested natively.
#include <cstddef>

namespace kestrove {

// A row of two texts; an empty title marks a footnote, drawn as an italic paragraph.
struct InfoRow {
    const wchar_t* title;
    const wchar_t* text;
};

struct InfoColumn {
    const wchar_t* heading;
    const InfoRow* rows;
    size_t count;
};
constexpr size_t aboutColumnCount = 4;
extern const InfoColumn aboutColumns[aboutColumnCount];

// Label and value of one fact in the About page's header.
struct AboutFact {
    const wchar_t* label;
    const wchar_t* value;
};
constexpr size_t aboutFactCount = 6;
extern const AboutFact aboutFacts[aboutFactCount];

constexpr size_t privacyTileCount = 6;
extern const InfoRow privacyTiles[privacyTileCount];

extern const wchar_t* const legalNotice;

} // namespace kestrove
