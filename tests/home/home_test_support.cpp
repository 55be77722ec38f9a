/*
 * Helpers shared by the Home tests. Canvas paints into a top-down DIB section selected into a
 * memory DC and reads its pixels back. resetHomeState restores the window state, settings,
 * snapshot maker and server check to their defaults. TextRecorder collects every drawn text while
 * it lives and puts back the previous observer when destroyed.
 */
#include "home_test_support.h"

#include <algorithm>

#include "core/settings.h"
#include "home/home_frame.h"
#include "home/home_state.h"
#include "home/servers_page.h"

namespace kestrove::testing {

Canvas::Canvas(int32_t width, int32_t height)
    : width_(width), height_(height), bitmap_(createTopDownSection(width, height, &bits_)), dc_(nullptr),
      selected_(dc_.get(), bitmap_.get())
{
}

uint32_t Canvas::pixel(int32_t x, int32_t y) const
{
    // Flushes queued GDI drawing so the pixel read reflects it.
    GdiFlush();
    const uint32_t bgra = static_cast<const uint32_t*>(bits_)[y * width_ + x];
    return bgra | 0xFF000000u; // BI_RGB stores the colour in the low three bytes, as ARGB does
}

void resetHomeState(float scale)
{
    // Snapshots are dropped before the state they belong to is replaced.
    dropSnapshots();
    HomeWindowState& home = homeState();
    home = HomeWindowState{};
    home.scale = scale;
    settings() = Settings{};
    replaceSnapshotMaker(nullptr);
    replaceServerCheck(nullptr);
}

TextRecorder::TextRecorder()
{
    previous_ = watchDrawnText([this](const DrawnText& text) { texts_.push_back(text); });
}

TextRecorder::~TextRecorder() { watchDrawnText(std::move(previous_)); }

const DrawnText* TextRecorder::find(const std::wstring& text) const
{
    auto it = std::find_if(texts_.begin(), texts_.end(), [&text](const DrawnText& t) { return t.text == text; });
    return it == texts_.end() ? nullptr : &*it;
}

} // namespace kestrove::testing
