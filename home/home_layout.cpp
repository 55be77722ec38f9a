/*
 * Pure functions behind the Home window's geometry and motion: hit testing over painted regions,
 * window placement and minimum size, top-bar positions, easing, and the offsets and alphas of a
 * page transition. None of them keep state. Callers hold the animated values and pass tick counts
 * in, so each result depends only on its arguments.
 */
#include "home/home_layout.h"

#include <algorithm>
#include <cmath>

namespace kestrove {

int32_t hitTestRegions(const std::vector<HitRegion>& hits, float x, float y)
{
    // Remembers the topmost tile row or live preview under the point. It is returned only if no
    // other kind of region covers the point.
    int32_t any = -1;
    for (int32_t i = static_cast<int32_t>(hits.size()) - 1; i >= 0; --i) {
        const HitRegion& hit = hits[static_cast<size_t>(i)];
        if (!hit.rect.contains(x, y))
            continue;
        // Scanning runs from the last region back, so a row seen first still loses to a checkbox
        // listed before it. For example, homePageRegions lists checkbox, up, down, row for each
        // row.
        if (hit.kind != HitKind::TileRow && hit.kind != HitKind::LivePreview)
            return i;
        if (any < 0)
            any = i;
    }
    return any;
}

ClientSize homeClientSize(double scale)
{
    // Truncates toward zero: at scale 1.25 this gives 1300 x 900.
    return {static_cast<int32_t>(1040 * scale), static_cast<int32_t>(720 * scale)};
}

PixelRect homeWindowPlacement(const PixelRect& workArea, ClientSize client, const PixelRect& frameExtra)
{
    // frameExtra's left and top are negative, so right minus left adds both side borders. With
    // extra {-8, -31, 8, 8}, a 1040 x 720 client becomes 1056 x 759.
    const int32_t width = client.width + frameExtra.right - frameExtra.left;
    const int32_t height = client.height + frameExtra.bottom - frameExtra.top;
    // C++ division truncates toward zero, as the placement rule wants when the window is
    // larger than the work area.
    const int32_t x = workArea.left + (workArea.right - workArea.left - width) / 2;
    const int32_t y = workArea.top + (workArea.bottom - workArea.top - height) / 2;
    return {x, y, x + width, y + height};
}

ClientSize homeMinimumTrackSize(float scale)
{
    return {static_cast<int32_t>(1000 * scale), static_cast<int32_t>(700 * scale)};
}

float homeTabX(float scale, float bannerWidth, int32_t tab)
{
    // Tabs start after a 32s margin, the banner and a 36s gap, and sit 96s apart. At scale 1 with
    // a 200-wide banner, tab 2 is at 32 + 200 + 36 + 192 = 460.
    return 32 * scale + bannerWidth + 36 * scale + 96 * scale * static_cast<float>(tab);
}

HitBox homeTabRect(float scale, float bannerWidth, int32_t tab)
{
    return {homeTabX(scale, bannerWidth, tab), 24 * scale, 90 * scale, 36 * scale};
}

HitBox homeSwitchRect(float scale, float clientWidth)
{
    // The pill is 230s wide and 32s from the right edge. At scale 1 on a 1040 client it spans 778
    // to 1008.
    return {clientWidth - 32 * scale - 230 * scale, 22 * scale, 230 * scale, 38 * scale};
}

HitBox homeSwitchLabelRect(float scale, float clientWidth)
{
    // Up to the toggle: a longer label stops short of it instead of running in.
    return {homeSwitchRect(scale, clientWidth).X + 32 * scale, 22 * scale, 146 * scale, 38 * scale};
}

float homeSwitchToggleX(float scale, float clientWidth)
{
    // The label box ends at 32s + 146s = 178s into the pill, exactly where the toggle begins.
    return homeSwitchRect(scale, clientWidth).X + 178 * scale;
}

float tabLabelWeight(float scale, float indicatorX, float tabX)
{
    // Falls linearly from 1 at the tab's own x to 0 one tab pitch away. At scale 1, an indicator
    // 48 from the tab gives 0.5.
    return std::max(0.0f, 1 - std::fabs(indicatorX - tabX) / (96 * scale));
}

bool easeToward(float& value, float target, float k)
{
    // Each call closes k of the remaining gap. With k 0.25 going from 0 to 1, the value reads
    // 0.25, then 0.4375, and so on. The snap within 0.01 lets the animation stop and report no
    // further change.
    if (std::fabs(value - target) > 0.01f) {
        value += (target - value) * k;
        return true;
    }
    value = target;
    return false;
}

float easeOutCubic(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    const float u = 1 - t;
    return 1 - u * u * u;
}

float transitionProgress(uint64_t startTick, uint64_t now)
{
    // A clock that reads earlier than the start (a start set after now was read) is no
    // progress, not a huge unsigned one.
    if (now <= startTick)
        return 0;
    // Fraction of transitionMs elapsed, capped at 1: 160 ms in gives 0.5.
    return std::min(1.0f, static_cast<float>(now - startTick) / static_cast<float>(transitionMs));
}

float indicatorPosition(float start, float target, float progress)
{
    // Returns target itself at the end, not a float sum that may differ from it in the last bit.
    if (progress >= 1)
        return target;
    return start + (target - start) * easeOutCubic(progress);
}

namespace {

// std::lround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int32_t roundHalfAway(float v) { return static_cast<int32_t>(std::lround(v)); }

uint8_t constantAlpha(float weight)
{
    if (weight >= 1)
        return 255;
    // The clamp also covers negative weights. A weight of 0.5 gives 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::clamp(roundHalfAway(255 * weight), 0, 255));
}

} // namespace

TransitionFrame transitionFrame(float progress, HomePage previous, HomePage current, float scale)
{
    const float e = easeOutCubic(progress);
    // Going to a higher page, dir is -1: the old page leaves leftward and the new one arrives from
    // +d. At scale 1 and progress 0.5, e = 0.875. That gives an outgoing offset of -42 with alpha
    // 32, and an incoming offset of 6 with alpha 223.
    const float dir = previous < current ? -1.0f : 1.0f;
    const float d = 48 * scale;
    TransitionFrame frame;
    // A layer weighing under 0.004, about one step of 255 in alpha, is not drawn.
    frame.drawOutgoing = 1 - e > 0.004f;
    frame.outgoingOffset = roundHalfAway(dir * d * e);
    frame.outgoingAlpha = constantAlpha(1 - e);
    frame.drawIncoming = e > 0.004f;
    frame.incomingOffset = roundHalfAway(-dir * d * (1 - e));
    frame.incomingAlpha = constantAlpha(e);
    return frame;
}

BlendSpan blendSpan(int32_t offset, int32_t clientWidth)
{
    // Only the part still on screen is copied. With an offset of -42 on a 1040 client, destination
    // 0, source 42, width 998.
    return {std::max(offset, 0), std::max(-offset, 0), clientWidth - std::abs(offset)};
}

uint32_t homeLerpColor(uint32_t from, uint32_t to, float t)
{
    uint32_t result = 0;
    // Works byte by byte, so alpha blends too. t is not clamped, but each channel is clamped to
    // 0..255.
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = static_cast<float>((from >> shift) & 0xFF);
        const float b = static_cast<float>((to >> shift) & 0xFF);
        const int32_t channel = std::clamp(roundHalfAway(a + (b - a) * t), 0, 255);
        result |= static_cast<uint32_t>(channel) << shift;
    }
    return result;
}

} // namespace kestrove
