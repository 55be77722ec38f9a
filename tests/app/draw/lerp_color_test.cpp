#include "app/draw/picker_layout.h"
#include <gtest/gtest.h>

namespace kestrove {
namespace {

struct LerpCase {
    Argb from;
    Argb to;
    float t;
    Argb expected;
};

TEST(LerpColor, EachChannelRoundsToTheNearestHalvesAwayFromZero)
{
    const LerpCase cases[] = {
        {0xFF000000, 0xFFFFFFFF, 0.5f, 0xFF808080}, // 127.5 rounds up
        {0xFFFFFFFF, 0xFF000000, 0.5f, 0xFF808080}, // 255 - 127.5 = 127.5, up too
        {0xFFDCE4EF, 0xFF86A0C4, 0.0f, 0xFFDCE4EF},
        {0xFFDCE4EF, 0xFF86A0C4, 1.0f, 0xFF86A0C4},
        {0xFFDCE4EF, 0xFF86A0C4, 0.5f, 0xFFB1C2DA}, // 177, 194, 217.5 -> 218
        {0x00000000, 0xFF000000, 0.25f, 0x40000000}, // alpha is a channel like the others
        {0x10203040, 0x10203040, 0.7f, 0x10203040},
        {0xFF1B2636, 0xFF14243C, 0.5f, 0xFF182539}, // 23.5 -> 24, 37, 57
        // Outside 0..1 a channel stops at its end instead of spilling into its neighbour.
        {0xFF000000, 0xFFFFFFFF, 1.5f, 0xFFFFFFFF},
        {0xFFFFFFFF, 0xFF000000, 1.5f, 0xFF000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lerpColor(c.from, c.to, c.t), c.expected)
            << std::hex << c.from << " -> " << c.to << " at " << c.t;
    }
}

} // namespace
} // namespace kestrove
