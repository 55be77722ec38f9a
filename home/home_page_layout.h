#pragma once
// Where everything on the Home page lies for one client size and scale: the painter draws
// from this and records its click regions from the same boxes, and the tests measure it
// without a window. Lengths are device pixels of the page.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/draw/picker_layout.h"
#include "home/home_layout.h"
#include "home/row_drag.h"
#include "home/source_chips.h"

namespace kestrove {

// Right and bottom edges of a region's rectangle.
inline float rightOf(const HitBox& box) { return box.X + box.Width; }
inline float bottomOf(const HitBox& box) { return box.Y + box.Height; }

// One row of the tile list as painted (the dragged row floats and has none of these).
struct EditorRow {
    int32_t row = 0;      // index in the kind's list
    HitBox background;       // also the row's drag region
    HitBox checkbox;         // the drawn box
    HitBox checkboxRegion;   // a little wider than the box, the height of the row
    HitBox up;
    HitBox down;
    float centreY = 0;
};

struct HomePageLayout {
    float scale = 1;

    // Welcome card.
    HitBox welcomeCard;
    HitBox startSwitchRegion;
    HitBox logFolderButton;
    HitBox privacyLink;

    // Picker card.
    HitBox pickerCard;
    float listLeft = 0;  // L
    float listRight = 0; // R
    float gridTop = 0;   // T
    float cardBottom = 0; // B
    HitBox chips[sourceChipCount];
    float rowHeight = 0;
    HitBox tileList;
    std::vector<EditorRow> rows; // paint order, without the dragged row
    bool floating = false;       // a row is being dragged and is drawn last, under the pointer
    HitBox floatingRow;
    HitBox showAll;
    HitBox resetOrder;

    // Live preview.
    float previewLeft = 0; // X
    float previewWidth = 0; // Wp
    HitBox previewPanel;
    float previewScale = 1;
    MenuLayout preview; // tileCount is left to the painter, which knows the targets
    HitBox previewRect;
};

// The Home page of a W × H client at this scale, for a list of rowCount tiles and the drag
// under way (if any).
HomePageLayout homePageLayout(float width, float height, float scale, size_t rowCount, const RowDrag& drag);

// The page's click regions in the order the window's hit test expects: the welcome card's
// controls, the chips, per row its checkbox, arrows and then the row itself (so a control
// inside a row wins over the row), the two buttons and the preview.
std::vector<HitRegion> homePageRegions(const HomePageLayout& layout);

} // namespace kestrove
