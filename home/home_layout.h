#pragma once
// The Home window's portable side: pages, hit regions and the arithmetic of its frame
// (placement, top bar, easing and page transitions). No Windows header, so the rules that
// decide what a press hits or where the tabs sit are tested natively too.
#include <cstdint>
#include <vector>

namespace kestrove {

// Also the tab order and the index of a tab's hit region.
enum class HomePage : int32_t { Home = 0, About = 1, Privacy = 2, Servers = 3 };
constexpr int32_t homePageCount = 4;

// Which control a hit region stands for; a press on one goes to activateHit.
enum class HitKind : int32_t {
    PrivacyLink = 0,
    ShortcutSwitch = 1,
    StartWithWindows = 2,
    OpenLogFolder = 3,
    SourceChip = 4,
    TileCheckbox = 5,
    MoveUp = 6,
    MoveDown = 7,
    TileRow = 8,
    ShowAll = 9,
    ResetOrder = 10,
    LivePreview = 11,
    Tab = 12,
    OpenLicences = 13,
    CheckAgain = 14,
};

// A rectangle in client device pixels. The members are named as GDI+ names them, and any
// rectangle type with X, Y, Width and Height (Gdiplus::RectF) converts into it, so painters
// record regions straight from the rectangles they draw.
struct HitBox {
    float X = 0, Y = 0, Width = 0, Height = 0;

    HitBox() = default;
    HitBox(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
    template <class Rect>
        requires requires(const Rect& r) { r.X; r.Y; r.Width; r.Height; }
    HitBox(const Rect& r) : X(r.X), Y(r.Y), Width(r.Width), Height(r.Height) {}

    // Left and top edges inclusive, right and bottom exclusive.
    bool contains(float x, float y) const { return x >= X && y >= Y && x < X + Width && y < Y + Height; }
};

struct HitRegion {
    HitBox rect;
    HitKind kind = HitKind::Tab;
    int32_t index = 0; // chip, tile row or tab number; 0 for single controls
};

// Index of the region under the point, -1 for none. The last region painted wins, except
// that a tile row and the live preview yield to any other region over the same point, so
// a checkbox or arrow inside a row is found before the row.
int32_t hitTestRegions(const std::vector<HitRegion>& hits, float x, float y);

// Window placement: a client area of 1040 x 720 at the cursor's scale, the outer frame
// centred on the work area of the monitor under the cursor.
struct PixelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct ClientSize {
    int32_t width = 0, height = 0;
};
ClientSize homeClientSize(double scale);
// frameExtra: how much the window frame adds to the client size on each side, as the
// system's AdjustWindowRectEx reports it for a zero-sized client rectangle (left and top
// negative). Returns the outer rectangle.
PixelRect homeWindowPlacement(const PixelRect& workArea, ClientSize client, const PixelRect& frameExtra);
// The smallest outer size the user can drag the window to.
ClientSize homeMinimumTrackSize(float scale);

// Top bar geometry for a banner of the given drawn width.
float homeTabX(float scale, float bannerWidth, int32_t tab);
HitBox homeTabRect(float scale, float bannerWidth, int32_t tab);
HitBox homeSwitchRect(float scale, float clientWidth);
// Inside that pill: the label's box, which ends before the toggle, and the toggle's left edge.
HitBox homeSwitchLabelRect(float scale, float clientWidth);
float homeSwitchToggleX(float scale, float clientWidth);
// How much a tab's label takes the active colour as the indicator passes over it, 0..1.
float tabLabelWeight(float scale, float indicatorX, float tabX);

// One step of easing a value toward its target: moves by k of the distance and returns
// true while more than 0.01 away; otherwise lands on the target and returns false.
bool easeToward(float& value, float target, float k);
// Ease-out cubic: 1 - (1 - t)^3, t clamped to 0..1.
float easeOutCubic(float t);

// Page transitions run for this long after their first paint; the animation ticks every
// animationTickMs.
constexpr uint64_t transitionMs = 320;
constexpr uint32_t animationTickMs = 16;
constexpr uint32_t saveDelayMs = 400;

// Progress of a transition (or of the tab indicator's slide) elapsed ms after its start.
float transitionProgress(uint64_t startTick, uint64_t now);
// Where the tab indicator stands: the target once progress reaches 1.
float indicatorPosition(float start, float target, float progress);

// One frame of the cross-fade and slide between two pages.
struct TransitionFrame {
    bool drawOutgoing = false;
    int32_t outgoingOffset = 0; // horizontal offset in device pixels
    uint8_t outgoingAlpha = 0;  // source constant alpha
    bool drawIncoming = false;
    int32_t incomingOffset = 0;
    uint8_t incomingAlpha = 0;
};
// Moving right (to a higher page) slides the old page out to the left and brings the new
// one in from the right.
TransitionFrame transitionFrame(float progress, HomePage previous, HomePage current, float scale);

// The destination and source rectangles of one blended snapshot at a horizontal offset.
struct BlendSpan {
    int32_t destinationX = 0, sourceX = 0, width = 0;
};
BlendSpan blendSpan(int32_t offset, int32_t clientWidth);

// The Home window's twin of the picker's colour blend: each ARGB channel
// from + (to - from) * t, rounded half away from zero.
uint32_t homeLerpColor(uint32_t from, uint32_t to, float t);

} // namespace kestrove
