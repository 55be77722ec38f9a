/*
 * Counts the preview slots to draw on a page and advances the page when the last "More" slot is
 * clicked; a page that no longer exists is reset to the first.
 */
#include "home/preview_paging.h"

#include <algorithm>

namespace kestrove {

int32_t previewSlotCount(int32_t m, int32_t& page)
{
    if (m <= 9) {
        if (page > 0) page = 0;
        return std::max(m, 0);
    }
    const int32_t pages = (m + 7) / 8;
    if (page < 0 || page >= pages) page = 0;
    const int32_t rest = m - 8 * page;
    // For m = 20: pages = 3, and page 2 has rest 4, so it draws 5 slots.
    return rest < 9 ? rest + 1 : 9;
}

bool clickPreview(int32_t m, int32_t hoveredSlot, int32_t& page, int32_t& previousPage)
{
    if (hoveredSlot < 0 || m <= 9 || page < 0) return false;
    if (hoveredSlot != std::min(m - 8 * page, 8)) return false;
    previousPage = page;
    page = (page + 1) % ((m + 7) / 8);
    return true;
}

} // namespace kestrove
