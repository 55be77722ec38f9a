#pragma once
// Where everything on the Home page lies for one client size and scale: the painter draws
// from this and records its click regions from the same boxes, and the tests measure it
// without a window. Lengths are device pixels of the page.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "home/row_drag.h"
#include "home/source_chips.h"

namespace kestrove {

struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    // Left and top edges inside, right and bottom edges outside, like the window's hit test.
    bool contains(float px, float py) const { return px >= x && py >= y && px < right() && py < bottom(); }
};

// One row of the tile list as painted (the dragged row floats and has none of these).
struct EditorRow {
    int32_t row = 0;      // index in the kind's list
    Box background;       // also the row's drag region
    Box checkbox;         // the drawn box
    Box checkboxRegion;   // a little wider than the box, the height of the row
    Box up;
    Box down;
    float centreY = 0;
};

// The picker's geometry inside the preview panel, whole pixels as the picker needs them.
struct PreviewGeometry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t headerHeight = 0;
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t gap = 0;
    int32_t pad = 0;
    int32_t margin = 0;
};

struct HomePageLayout {
    float scale = 1;

    // Welcome card.
    Box welcomeCard;
    Box startSwitchRegion;
    Box logFolderButton;
    Box privacyLink;

    // Picker card.
    Box pickerCard;
    float listLeft = 0;  // L
    float listRight = 0; // R
    float gridTop = 0;   // T
    float cardBottom = 0; // B
    Box chips[sourceChipCount];
    float rowHeight = 0;
    Box tileList;
    std::vector<EditorRow> rows; // paint order, without the dragged row
    bool floating = false;       // a row is being dragged and is drawn last, under the pointer
    Box floatingRow;
    Box showAll;
    Box resetOrder;

    // Live preview.
    float previewLeft = 0; // X
    float previewWidth = 0; // Wp
    Box previewPanel;
    float previewScale = 1;
    PreviewGeometry preview;
    Box previewRect;
};

// The Home page of a W × H client at this scale, for a list of rowCount tiles and the drag
// under way (if any).
HomePageLayout homePageLayout(float width, float height, float scale, size_t rowCount, const RowDrag& drag);

} // namespace kestrove
