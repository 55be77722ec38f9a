#pragma once
// The grid of source kinds at the top of the picker editor: which kind each chip stands
// for and where it sits. Plain computation, shared by the painter and the tests.
#include <cstdint>

#include "core/formats.h"

namespace kestrove {

constexpr int32_t sourceChipCount = 28;

// Every source kind but none and HTML, pictures first, then documents, then media.
extern const Format sourceChipOrder[sourceChipCount];

// The chip's format; none for an index outside the grid.
Format sourceChipFormat(int32_t chip);

struct ChipCell {
    int32_t column = 0;
    int32_t row = 0;
};

// Column and row of each chip: a row holds up to four chips of one group (pictures,
// documents, media); a new group starts a new row.
ChipCell sourceChipCell(int32_t chip);

} // namespace kestrove
