/*
 * Checks tileCaption, the two lines of text a tile shows for a target, across every format and the
 * resize and smaller options. Each case gives a target and the exact label and subLabel expected.
 */
#include "app/draw/picker_layout.h"
#include <gtest/gtest.h>

namespace kestrove {
namespace {

// target is written as {format, flag, resize percent}; the flag is the option that the cases show
// as "Smaller 70%".
struct CaptionCase {
    Target target;
    const wchar_t* label;
    const wchar_t* subLabel;
};

// A resize percent of 25 or 50 puts the percent in the label. The subLabel reads "Resize · JPG"
// for JPG and "Resize" otherwise, even when the flag is set. With 75 the label falls back to the
// format name under "Resize". The flag only matters for JPG at 0, and with neither option each
// format shows its own subLabel, some of them empty.
TEST(TileCaption, ResizeWinsOverSmallerJpgWhichWinsOverThePlainFormat)
{
    const CaptionCase cases[] = {
        {{Format::jpg, false, 50}, L"50%", L"Resize \u00B7 JPG"}, // a HEIC source resizes to JPG
        {{Format::png, false, 50}, L"50%", L"Resize"},
        {{Format::jpg, false, 25}, L"25%", L"Resize \u00B7 JPG"},
        {{Format::webp, false, 25}, L"25%", L"Resize"},
        {{Format::png, false, 75}, L"PNG", L"Resize"},
        {{Format::jpg, true, 50}, L"50%", L"Resize \u00B7 JPG"},
        {{Format::jpg, true, 0}, L"JPG", L"Smaller 70%"},
        {{Format::png, false, 0}, L"PNG", L"Lossless"},
        {{Format::jpg, false, 0}, L"JPG", L"Photo"},
        {{Format::webp, false, 0}, L"WebP", L"Web"},
        {{Format::avif, false, 0}, L"AVIF", L"Compact"},
        {{Format::tiff, false, 0}, L"TIFF", L"Print"},
        {{Format::bmp, false, 0}, L"BMP", L"Bitmap"},
        {{Format::ico, false, 0}, L"ICO", L"Icon"},
        {{Format::pdf, false, 0}, L"PDF", L"Document"},
        {{Format::gif, false, 0}, L"GIF", L"Classic web"},
        {{Format::docx, false, 0}, L"DOCX", L"Word"},
        {{Format::doc, false, 0}, L"DOC", L"Word 97"},
        {{Format::rtf, false, 0}, L"RTF", L"Rich text"},
        {{Format::odt, false, 0}, L"ODT", L"OpenDocument"},
        {{Format::txt, false, 0}, L"TXT", L"Plain text"},
        {{Format::html, false, 0}, L"HTML", L"Web page"},
        {{Format::mp3, false, 0}, L"MP3", L"Music"},
        {{Format::wav, false, 0}, L"WAV", L"Uncompressed"},
        {{Format::m4a, false, 0}, L"M4A", L"Apple / AAC"},
        {{Format::flac, false, 0}, L"FLAC", L"Lossless audio"},
        {{Format::ogg, false, 0}, L"OGG", L"Vorbis"},
        {{Format::opus, false, 0}, L"OPUS", L"Compact audio"},
        {{Format::aac, false, 0}, L"AAC", L""},
        {{Format::wma, false, 0}, L"WMA", L""},
        {{Format::heic, false, 0}, L"HEIC", L""},
        {{Format::mp4, false, 0}, L"MP4", L""},
        {{Format::none, false, 0}, L"?", L""},
    };
    for (const auto& c : cases) {
        TileCaption caption = tileCaption(c.target);
        // Failure messages name the format and resize percent, since many cases share a label.
        EXPECT_EQ(caption.label, c.label) << formatName(c.target.format) << " " << c.target.resizePercent;
        EXPECT_EQ(caption.subLabel, c.subLabel) << formatName(c.target.format) << " " << c.target.resizePercent;
    }
}

} // namespace
} // namespace kestrove
