#pragma once
// The page painters and the press action. Each painter draws its page below the top bar
// for a client area of width x height device pixels and appends its hit regions.
#include <windows.h>
#include "app/draw/gdiplus.h"
#include "home/home_layout.h"

namespace kestrove {

void paintHomePage(Gdiplus::Graphics& g, float width, float height);
void paintAboutPage(Gdiplus::Graphics& g, float width, float height);
void paintPrivacyPage(Gdiplus::Graphics& g, float width, float height);
void paintServersPage(Gdiplus::Graphics& g, float width, float height);

// The painter of a page; values outside the four pages paint the Home page.
void paintPage(HomePage page, Gdiplus::Graphics& g, float width, float height);

// The action of a press on a region of any page or of the top bar (not on a tile row).
void activateHit(const HitRegion& hit);

// The row drag of the picker editor, driven by the window procedure: a press on a tile
// row, a move while a row is dragged, the release. x and y are client coordinates.
void beginRowDrag(int32_t row, float y);
void moveRowDrag(float y);
void endRowDrag();
// Ends a drag without a drop when the window loses the pointer.
void cancelRowDrag();

} // namespace kestrove
