/*
 * Holds the fixed wide-string texts that the About and Privacy pages draw: four columns of format
 * rows, the header facts, the privacy tiles and the legal notice. Each column's row array stays
 * private to this file and is reached only through aboutColumns. The column helper takes each row
 * count from the array's own length, so adding or removing a row needs no count kept by hand. The
 * facts and tiles arrays are sized by the header's constants, so more entries than the count fails
 * to compile, while fewer leaves trailing entries with null pointers.
 */
#include "home/info_texts.h"

namespace kestrove {
namespace {

// Each row pairs a short name with a one-line description; the last row names an action rather
// than a format.
const InfoRow images[] = {
    {L"PNG", L"Sharp, keeps transparency"},
    {L"JPG", L"Photo, small file"},
    {L"WebP", L"Picture for websites"},
    {L"AVIF", L"Smallest modern picture"},
    {L"HEIC", L"iPhone photo (open only)"},
    {L"GIF", L"Classic web, 256 colours"},
    {L"TIFF", L"Print and scans, lossless"},
    {L"BMP", L"Plain Windows picture"},
    {L"ICO", L"Windows icon, all sizes"},
    {L"PDF", L"Picture as a PDF page"},
    {L"Resize", L"50% or 25%, same type"},
};

// The last row's empty title makes it a footnote paragraph under the formats, by the InfoRow rule.
const InfoRow documents[] = {
    {L"PDF", L"Fixed-layout document"},
    {L"DOCX", L"Microsoft Word"},
    {L"DOC", L"Word 97\u20132003"},
    {L"RTF", L"Rich text, opens anywhere"},
    {L"ODT", L"OpenDocument text"},
    {L"TXT", L"Plain text"},
    {L"HTML", L"Web page (save only)"},
    {L"", L"Uses Microsoft Word on this PC."},
};

const InfoRow audio[] = {
    {L"MP3", L"Music, plays everywhere"},
    {L"WAV", L"Uncompressed, CD quality"},
    {L"M4A", L"AAC audio, Apple devices"},
    {L"FLAC", L"Lossless, smaller than WAV"},
    {L"OGG", L"Open Vorbis audio"},
    {L"OPUS", L"Small files, clear voice"},
    {L"AAC", L"Raw AAC (open only)"},
    {L"WMA", L"Windows Media (open only)"},
};

// As with documents, the empty-titled last row is a footnote, not a format.
const InfoRow video[] = {
    {L"MP4", L"Most common video"},
    {L"MOV", L"iPhone and Mac video"},
    {L"MKV", L"Matroska video"},
    {L"WEBM", L"Web video"},
    {L"AVI", L"Older Windows video"},
    {L"", L"Drop a video on an audio format to keep only its sound, for example MP4 to MP3."},
};

// N is deduced from the array reference, so the stored count always matches the rows pointed at;
// passing a plain pointer would not compile.
template <size_t N>
constexpr InfoColumn column(const wchar_t* heading, const InfoRow (&rows)[N])
{
    return {heading, rows, N};
}

} // namespace

// Each entry points at one of the static row arrays above, which live for the whole program, so
// the pointers stay valid.
const InfoColumn aboutColumns[aboutColumnCount] = {
    column(L"IMAGES", images),
    column(L"DOCUMENTS", documents),
    column(L"AUDIO", audio),
    column(L"VIDEO: KEEP THE SOUND", video),
};

const AboutFact aboutFacts[aboutFactCount] = {
    {L"Developed by", L"Ruvi"},
    {L"Developer", L"Tomas Vireld"},
    {L"Version", L"1.0.0"},
    {L"Development started", L"28 July 2026"},
    {L"Launched", L"28 November 2026"},
    {L"Runs on", L"Windows 10 and 11 (64-bit)"},
};

// The long texts are split across adjacent literals, which the compiler joins into one string per
// tile.
const InfoRow privacyTiles[privacyTileCount] = {
    {L"No access",
     L"Your files are never sent anywhere. Kestrove has no internet features, so Ruvi cannot see, open, copy or "
     L"share your files, and doesn't know what you convert."},
    {L"Nothing kept",
     L"Kestrove reads the original, saves the new file next to it and never changes or deletes the original. "
     L"Temporary files are removed after each conversion. No copies are kept."},
    {L"Your files are yours", L"Ruvi claims no ownership of, and no rights to, any file you convert."},
    {L"No limits", L"Convert as many files as you like. Nothing is counted or tracked."},
    {L"Helpers on this PC",
     L"Documents are converted by Microsoft Word installed on this PC, under Microsoft's own terms. Audio is "
     L"converted by FFmpeg, built into Kestrove without network features."},
    {L"Local log",
     L"kestrove.log records file names and errors to help fix problems. It never leaves this PC, and you can "
     L"delete it at any time (Home \u203A Open log folder)."},
};

const wchar_t* const legalNotice =
    L"Kestrove is provided \u201Cas is\u201D, without warranty of any kind, express or implied. Ruvi is not liable "
    L"for any loss or damage that comes from using it. Kestrove includes open-source software; the licences of "
    L"those parts are in the licences file, which the button opens.";

} // namespace kestrove
