// Where the menu opens: the header's middle at the cursor, inside the usable area.
#include <gtest/gtest.h>

#include "app/picker/picker_placement.h"

using namespace kestrove;

namespace {

struct PlacementCase {
    const char* name;
    ScreenPoint cursor;
    MonitorAreas monitor;
    double scale;
    ScreenRect expected;
    bool upward;
};

const MonitorAreas fullHd{{0, 0, 1920, 1040}, {0, 0, 1920, 1080}}; // taskbar at the bottom
const MonitorAreas leftOfPrimary{{-1920, 0, 0, 1040}, {-1920, 0, 0, 1080}};
const MonitorAreas tiny{{0, 0, 400, 200}, {0, 0, 400, 200}};

} // namespace

TEST(PickerPlacement, MenuOpensAroundTheCursorInsideTheArea)
{
    const PlacementCase cases[] = {
        {"middle", {960, 500}, fullHd, 1.0, {702, 458, 1218, 682}, false},
        // 1040 < 858 + 224: upward, the header's middle (224 - 42) still at the cursor.
        {"near the bottom", {960, 900}, fullHd, 1.0, {702, 718, 1218, 942}, true},
        // Upward and still too low: pushed up to the work area's bottom.
        {"at the bottom", {960, 1030}, fullHd, 1.0, {702, 816, 1218, 1040}, true},
        {"near the right edge", {1910, 500}, fullHd, 1.0, {1404, 458, 1920, 682}, false},
        {"near the left edge", {20, 500}, fullHd, 1.0, {0, 458, 516, 682}, false},
        {"near the top", {960, 10}, fullHd, 1.0, {702, 0, 1218, 224}, false},
        // On the taskbar: outside the work area, so the whole monitor counts.
        {"on the taskbar", {960, 1060}, fullHd, 1.0, {702, 856, 1218, 1080}, true},
        {"monitor left of the primary", {-5, 300}, leftOfPrimary, 1.0, {-516, 258, 0, 482}, false},
        // Larger than the area: the left and top edges stay visible.
        {"area smaller than the menu", {200, 100}, tiny, 1.0, {0, 0, 516, 224}, true},
        {"scale 1.5", {960, 500}, fullHd, 1.5, {573, 437, 1347, 773}, false},
    };
    for (const PlacementCase& c : cases) {
        const MenuLayout layout = menuLayoutForScale(c.scale);
        const MenuPlacement p = placeMenu(layout, c.cursor, usableArea(c.monitor, c.cursor));
        EXPECT_EQ(p.rect.left, c.expected.left) << c.name;
        EXPECT_EQ(p.rect.top, c.expected.top) << c.name;
        EXPECT_EQ(p.rect.right, c.expected.right) << c.name;
        EXPECT_EQ(p.rect.bottom, c.expected.bottom) << c.name;
        EXPECT_EQ(p.openedUpward, c.upward) << c.name;
        EXPECT_FLOAT_EQ(p.originX, static_cast<float>(c.cursor.x - p.rect.left)) << c.name;
        EXPECT_FLOAT_EQ(p.originY, static_cast<float>(c.cursor.y - p.rect.top)) << c.name;
    }
}

TEST(PickerPlacement, TheWorkAreaCountsOnlyWhenItHoldsTheCursor)
{
    // Left and top inclusive, right and bottom exclusive.
    EXPECT_EQ(usableArea(fullHd, {0, 0}).bottom, 1040);
    EXPECT_EQ(usableArea(fullHd, {1919, 1039}).bottom, 1040);
    EXPECT_EQ(usableArea(fullHd, {1919, 1040}).bottom, 1080);
    EXPECT_EQ(usableArea(fullHd, {1920, 500}).bottom, 1080);
    // A cursor outside every monitor: the nearest monitor's rectangle.
    EXPECT_EQ(usableArea(fullHd, {-300, -300}).bottom, 1080);
}
