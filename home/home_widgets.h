#pragma once
// The drawing widgets every Home page shares. Each creates its GDI+ objects per call and
// ignores GDI+ failures. Sizes are logical: the widgets multiply them by the window's scale.
#include <windows.h>
#include "app/draw/gdiplus.h"
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kestrove {

enum TextAlign : int32_t { alignNear = 0, alignCentre = 1, alignFar = 2 };
enum ParagraphStyle : int32_t { paragraphRegular = 0, paragraphItalic = 2 };

// Wrapping text in the muted colour; the height is what the text needs.
void drawParagraph(Gdiplus::Graphics& g, const std::wstring& text, float size, int32_t style,
                   float x, float y, float width);
// t runs from 0 (off) to 1 (on).
void drawToggleSwitch(Gdiplus::Graphics& g, float x, float y, float t, bool hovered);
// One line, vertically centred, cut with an ellipsis when too long.
void drawText(Gdiplus::Graphics& g, const std::wstring& text, float size, uint32_t colour,
              const Gdiplus::RectF& rect, int32_t alignment);
// As drawText, bold; display asks for the display cut of the family when it exists.
void drawBoldText(Gdiplus::Graphics& g, const std::wstring& text, float size, uint32_t colour,
                  const Gdiplus::RectF& rect, int32_t alignment, bool display = false);
void drawPillButton(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, const std::wstring& label,
                    bool hovered);
// A white card with a soft shadow.
void drawCard(Gdiplus::Graphics& g, const Gdiplus::RectF& rect, float radius);

// What a widget drew: the text, the box it was given and the size the text needs at its
// font (for a paragraph: its measured height in the given width). Tests watch the widgets
// through this to find texts that don't fit their box.
struct DrawnText {
    std::wstring text;
    Gdiplus::RectF box;
    Gdiplus::SizeF needed;
    uint32_t colour = 0;
    bool wraps = false;
};
using TextObserver = std::function<void(const DrawnText&)>;
// Null switches watching off; returns the previous observer.
TextObserver watchDrawnText(TextObserver observer);

} // namespace kestrove
