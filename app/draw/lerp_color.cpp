#include "app/draw/picker_layout.h"
#include <algorithm>
#include <cmath>

namespace kestrove {

Argb lerpColor(Argb from, Argb to, float t)
{
    Argb result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float a = static_cast<float>((from >> shift) & 0xFF);
        float b = static_cast<float>((to >> shift) & 0xFF);
        // std::round halves away from zero; the clamp keeps a t outside 0..1 from spilling
        // into the neighbouring channel.
        float channel = std::clamp(std::round(a + (b - a) * t), 0.0f, 255.0f);
        result |= static_cast<Argb>(channel) << shift;
    }
    return result;
}

} // namespace kestrove
