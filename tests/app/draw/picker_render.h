#pragma once
// Renders the picker painter onto a canvas like the layered window's surface.
#include <memory>
#include <vector>
#include "app/draw/picker_layout.h"
#include "gdiplus_canvas.h"

namespace kestrove::testing {

// The canvas starts as `background` everywhere (it stays where keepBackground is set).
std::unique_ptr<Canvas> renderPicker(const MenuLayout& layout, double scale, const MenuState& state,
                                     uint32_t background = 0);

std::vector<Target> plainTargets(size_t count);

} // namespace kestrove::testing
