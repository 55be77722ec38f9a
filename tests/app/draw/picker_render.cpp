/*
 * Builds the pictures the painter tests inspect. renderPicker makes a canvas the size of the
 * layout, clears it to the given background, and then lets drawPicker paint on it. plainTargets
 * supplies target lists of any length.
 */
#include "picker_render.h"
#include <iterator>
#include "app/draw/picker_painter.h"

namespace kestrove::testing {

std::unique_ptr<Canvas> renderPicker(const MenuLayout& layout, double scale, const MenuState& state,
                                     uint32_t background)
{
    auto canvas = std::make_unique<Canvas>(layout.width, layout.height);
    auto g = canvas->graphics();
    // Clearing comes before drawing because, when keepBackground is set, the background is what
    // remains outside the panel.
    g->Clear(Gdiplus::Color(background));
    drawPicker(*g, layout, scale, state);
    return canvas;
}

std::vector<Target> plainTargets(size_t count)
{
    const Format cycle[] = {Format::png, Format::jpg, Format::webp, Format::avif, Format::tiff,
                            Format::bmp, Format::ico, Format::pdf,  Format::gif};
    std::vector<Target> targets;
    // Cycles through nine formats, so target 9 is a PNG again. Every target has the flag off and a
    // resize percent of 0, so it gets its format's plain caption.
    for (size_t i = 0; i < count; ++i)
        targets.push_back({cycle[i % std::size(cycle)], false, 0});
    return targets;
}

} // namespace kestrove::testing
