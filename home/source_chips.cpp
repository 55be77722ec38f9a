/*
 * Maps chip indices to source formats through one fixed order and places the chips in a grid by
 * walking that order. sourceChipCell replays the layout from chip 0 on every call, so its cost
 * grows with the index.
 */
#include "home/source_chips.h"

namespace kestrove {

const Format sourceChipOrder[sourceChipCount] = {
    Format::png, Format::jpg, Format::webp, Format::avif, Format::heic, Format::gif,
    Format::tiff, Format::bmp, Format::ico,
    Format::pdf, Format::docx, Format::doc, Format::rtf, Format::odt, Format::txt,
    Format::mp4, Format::mov, Format::mkv, Format::webm, Format::avi, Format::mp3, Format::wav,
    Format::m4a, Format::aac, Format::flac, Format::ogg, Format::opus, Format::wma,
};

namespace {

int chipGroup(Format f)
{
    if (isAudioOrVideo(f)) return 2;
    if (isDocument(f)) return 1;
    return 0;
}

} // namespace

Format sourceChipFormat(int32_t chip)
{
    if (chip < 0 || chip >= sourceChipCount) return Format::none;
    return sourceChipOrder[chip];
}

ChipCell sourceChipCell(int32_t chip)
{
    ChipCell cell;
    // A chip starts a new row when its group differs from the previous chip's, or when the row
    // already holds four. A run of nine chips in one group fills rows as 4, 4 and 1.
    for (int32_t i = 1; i <= chip && i < sourceChipCount; ++i) {
        const bool sameGroup = chipGroup(sourceChipOrder[i]) == chipGroup(sourceChipOrder[i - 1]);
        if (sameGroup && cell.column != 3) {
            ++cell.column;
        } else {
            cell.column = 0;
            ++cell.row;
        }
    }
    return cell;
}

} // namespace kestrove
