/*
 * Chooses a tile's two lines of text for a conversion target: the label names the format or the
 * resize size, and the sub-label says what the choice is for.
 */
#include "app/draw/picker_layout.h"

namespace kestrove {

namespace {

// The word under a plain format's name: what a user picks it for.
const wchar_t* formatPurpose(Format format)
{
    // Formats not listed here get no sub-label text.
    switch (format) {
    case Format::png: return L"Lossless";
    case Format::jpg: return L"Photo";
    case Format::webp: return L"Web";
    case Format::avif: return L"Compact";
    case Format::tiff: return L"Print";
    case Format::bmp: return L"Bitmap";
    case Format::ico: return L"Icon";
    case Format::pdf: return L"Document";
    case Format::gif: return L"Classic web";
    case Format::docx: return L"Word";
    case Format::doc: return L"Word 97";
    case Format::rtf: return L"Rich text";
    case Format::odt: return L"OpenDocument";
    case Format::txt: return L"Plain text";
    case Format::html: return L"Web page";
    case Format::mp3: return L"Music";
    case Format::wav: return L"Uncompressed";
    case Format::m4a: return L"Apple / AAC";
    case Format::flac: return L"Lossless audio";
    case Format::ogg: return L"Vorbis";
    case Format::opus: return L"Compact audio";
    default: return L"";
    }
}

} // namespace

TileCaption tileCaption(const Target& target)
{
    // Only 50 and 25 show as a percentage; any other non-zero percent shows the format's name.
    // Only a JPG resize names its format below, so 50 with jpg gives "50%" over "Resize · JPG".
    if (target.resizePercent != 0) {
        std::wstring label = target.resizePercent == 50 ? L"50%"
                           : target.resizePercent == 25 ? L"25%"
                                                        : formatName(target.format);
        return {label, target.format == Format::jpg ? L"Resize \u00B7 JPG" : L"Resize"};
    }
    // Resize is checked first, so a target with both a resize and smallerJpg is captioned as a
    // resize.
    if (target.smallerJpg)
        return {formatName(target.format), L"Smaller 70%"};
    return {formatName(target.format), formatPurpose(target.format)};
}

} // namespace kestrove
