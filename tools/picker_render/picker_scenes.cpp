#include "picker_scenes.h"

namespace kestrove {

namespace {

// What a photo offers: every picture format, the smaller JPG and two resizes, twelve in all.
std::vector<Target> photoTargets()
{
    return {{Format::png}, {Format::webp}, {Format::avif}, {Format::tiff}, {Format::bmp},
            {Format::ico}, {Format::pdf},  {Format::gif},  {Format::jpg, true},
            {Format::jpg, false, 50},      {Format::jpg, false, 25},      {Format::docx}};
}

// The thumbnail pointer is stored as given, so a null one yields a state with no thumbnail.
MenuState photo(Gdiplus::Bitmap* thumbnail)
{
    MenuState state;
    state.fileName = L"IMG_20240612_harbour at dusk.jpg";
    state.thumbnail = thumbnail;
    state.targets = photoTargets();
    return state;
}

} // namespace

std::vector<PickerScene> pickerScenes(Gdiplus::Bitmap* thumbnail)
{
    std::vector<PickerScene> scenes;
    MenuState first = photo(thumbnail);
    scenes.push_back({L"page1", first});

    // Copying first keeps its name, thumbnail and twelve targets, so only the page index differs.
    MenuState second = first;
    second.page = 1;
    scenes.push_back({L"page2", second});

    MenuState hovered = first;
    hovered.hoveredSlot = 2;
    hovered.hover[2] = 1;
    hovered.hover[1] = 0.35f; // the wash fading out of the tile the drag just left
    scenes.push_back({L"hover", hovered});

    MenuState dwell = first;
    dwell.hoveredSlot = 8;
    dwell.hover[8] = 1;
    dwell.moreDwell = 0.5f;
    scenes.push_back({L"more-dwell", dwell});

    // Built from photo(nullptr) so it has no thumbnail, and its twelve targets are then replaced
    // by five.
    MenuState few = photo(nullptr);
    few.fileName = L"notes.txt";
    few.targets = {{Format::docx}, {Format::pdf}, {Format::rtf}, {Format::odt}, {Format::html}};
    scenes.push_back({L"few-no-thumbnail", few});

    // A name too long for its chip, with three pages of dots beside it.
    MenuState longName = first;
    longName.fileName = L"Quarterly harbour survey, north pier, final colour-corrected version 3.jpg";
    // These eight are appended to the twelve photo targets, giving twenty.
    for (Format f : {Format::mp4, Format::mov, Format::mkv, Format::webm, Format::avi, Format::mp3, Format::wav,
                     Format::m4a})
        longName.targets.push_back({f});
    scenes.push_back({L"long-name", longName});

    MenuState bottom = first;
    bottom.headerAtBottom = true;
    scenes.push_back({L"header-bottom", bottom});

    MenuState popIn = first;
    popIn.appear = 0.35f;
    scenes.push_back({L"pop-in", popIn});

    // Copied from second, so it stays on page 1 while previousPage 0 marks the page it is sliding
    // from.
    MenuState slide = second;
    slide.previousPage = 0;
    slide.pageSlide = 0.35f;
    scenes.push_back({L"slide", slide});
    return scenes;
}

void paintSampleThumbnail(Gdiplus::Bitmap& bitmap)
{
    Gdiplus::Graphics g(&bitmap);
    g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    auto w = static_cast<float>(bitmap.GetWidth());
    auto h = static_cast<float>(bitmap.GetHeight());
    Gdiplus::LinearGradientBrush sky(Gdiplus::PointF(0, 0), Gdiplus::PointF(0, h), Gdiplus::Color(0xFF2B4C7E),
                                     Gdiplus::Color(0xFFF2A65A));
    g.FillRectangle(&sky, 0.0f, 0.0f, w, h);
    Gdiplus::SolidBrush sun(Gdiplus::Color(0xFFFFE3A3));
    // Width and height are both h * 0.3, so the sun stays round whatever the bitmap's width.
    g.FillEllipse(&sun, w * 0.55f, h * 0.35f, h * 0.3f, h * 0.3f);
    Gdiplus::SolidBrush sea(Gdiplus::Color(0xFF1D3557));
    // Starting at 0.68h with height 0.32h, the sea reaches exactly to the bottom edge.
    g.FillRectangle(&sea, 0.0f, h * 0.68f, w, h * 0.32f);
}

} // namespace kestrove
