#pragma once
// Pages of the editor's live preview: eight tiles and "More ›" per page once the targets
// don't fit the nine slots of one page.
#include <cstdint>

namespace kestrove {

// The number of slots to draw for m targets. A page that no longer exists (the list got
// shorter, another kind was chosen) falls back to the first.
int32_t previewSlotCount(int32_t targetCount, int32_t& page);

// A click on the preview: only the "More ›" slot under the pointer turns the page,
// wrapping from the last page to the first. True when the page turned.
bool clickPreview(int32_t targetCount, int32_t hoveredSlot, int32_t& page, int32_t& previousPage);

} // namespace kestrove
