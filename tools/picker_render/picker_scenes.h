#pragma once
// The picker states the developer tool renders: each a named MenuState over a sample file.
#include <string>
#include <vector>
#include "app/draw/gdiplus.h"
#include "app/draw/picker_layout.h"

namespace kestrove {

struct PickerScene {
    std::wstring name;
    MenuState state;
};

// States a user meets: first and second page, a hovered tile, dwelling on More, a short
// list, the header at the bottom, mid pop-in and mid page slide.
std::vector<PickerScene> pickerScenes(Gdiplus::Bitmap* thumbnail);

// A small picture standing in for a photo's thumbnail.
void paintSampleThumbnail(Gdiplus::Bitmap& bitmap);

} // namespace kestrove
