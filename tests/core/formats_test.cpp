/*
 * Checks the mapping between paths, extensions and Format values: extracting a lowered extension
 * from a path, reading a Format from an extension, and the name, extension and token of each
 * Format value, including values out of range.
 */
#include "core/formats.h"

#include <gtest/gtest.h>

using namespace kestrove;

TEST(Formats, ExtensionOfPaths)
{
    struct Case { const wchar_t* path; const wchar_t* extension; };
    // The extension starts at the last dot after the last slash or backslash and includes the dot;
    // a name ending in a dot gives just the dot, and a leading dot counts as an extension.
    const Case cases[] = {
        {L"C:\\photos\\IMG_0001.JPEG", L".jpeg"},
        {L"C:\\a.b\\README", L""},           // a dot in a folder name is not seen
        {L"C:/pics/scan.TIF", L".tif"},
        {L"photo.jpg.png", L".png"},
        {L"name.", L"."},
        {L"C:\\x\\.hidden", L".hidden"},
        {L"noext", L""},
        {L"", L""},
        {L"dir/sub.d\\File.WebP", L".webp"},
        {L"C:\\\u00C9T\u00C9.\u00C9PS", L".\u00C9ps"}, // only A-Z are lowered
    };
    for (const auto& c : cases) EXPECT_EQ(extensionOf(c.path), c.extension) << c.path;
}

TEST(Formats, FromExtensionAcceptsEveryInputExtension)
{
    struct Case { const wchar_t* extension; Format format; };
    // Several extensions share a format (.jpeg and .jfif to JPG, .m4v to MP4, .oga to OGG, .heif
    // to HEIC), and lookup expects lowercase input, as extensionOf gives.
    const Case cases[] = {
        {L".png", Format::png},   {L".jpg", Format::jpg},   {L".jpeg", Format::jpg},
        {L".jfif", Format::jpg},  {L".webp", Format::webp}, {L".avif", Format::avif},
        {L".tif", Format::tiff},  {L".tiff", Format::tiff}, {L".bmp", Format::bmp},
        {L".ico", Format::ico},   {L".gif", Format::gif},   {L".heic", Format::heic},
        {L".heif", Format::heic}, {L".pdf", Format::pdf},   {L".docx", Format::docx},
        {L".doc", Format::doc},   {L".rtf", Format::rtf},   {L".odt", Format::odt},
        {L".txt", Format::txt},   {L".mp4", Format::mp4},   {L".m4v", Format::mp4},
        {L".mov", Format::mov},   {L".mkv", Format::mkv},   {L".webm", Format::webm},
        {L".avi", Format::avi},   {L".mp3", Format::mp3},   {L".wav", Format::wav},
        {L".m4a", Format::m4a},   {L".aac", Format::aac},   {L".flac", Format::flac},
        {L".ogg", Format::ogg},   {L".oga", Format::ogg},   {L".opus", Format::opus},
        {L".wma", Format::wma},
        // Refused: output-only HTML, case not lowered, no dot, empty, accented capital.
        {L".html", Format::none}, {L".htm", Format::none},  {L".PNG", Format::none},
        {L"png", Format::none},   {L"", Format::none},      {L".", Format::none},
        {L".\u00C9ps", Format::none},
    };
    // The failure note streams the extension's length, not its text.
    for (const auto& c : cases)
        EXPECT_EQ(formatFromExtension(c.extension), c.format) << std::wstring(c.extension).size();
}

TEST(Formats, NamesExtensionsAndTokens)
{
    struct Case { int value; const wchar_t* name; const wchar_t* extension; const wchar_t* token; };
    // Values 1 to 29 cover the formats in order; 0, -1 and 30 all give "?" and empty strings, so
    // out-of-range casts are handled too.
    const Case cases[] = {
        {0, L"?", L"", L""},              {1, L"PNG", L".png", L"png"},
        {2, L"JPG", L".jpg", L"jpg"},     {3, L"WebP", L".webp", L"webp"},
        {4, L"AVIF", L".avif", L"avif"},  {5, L"TIFF", L".tiff", L"tiff"},
        {6, L"BMP", L".bmp", L"bmp"},     {7, L"ICO", L".ico", L"ico"},
        {8, L"PDF", L".pdf", L"pdf"},     {9, L"GIF", L".gif", L"gif"},
        {10, L"HEIC", L".heic", L"heic"}, {11, L"DOCX", L".docx", L"docx"},
        {12, L"DOC", L".doc", L"doc"},    {13, L"RTF", L".rtf", L"rtf"},
        {14, L"ODT", L".odt", L"odt"},    {15, L"TXT", L".txt", L"txt"},
        {16, L"HTML", L".html", L"html"}, {17, L"MP4", L".mp4", L"mp4"},
        {18, L"MOV", L".mov", L"mov"},    {19, L"MKV", L".mkv", L"mkv"},
        {20, L"WEBM", L".webm", L"webm"}, {21, L"AVI", L".avi", L"avi"},
        {22, L"MP3", L".mp3", L"mp3"},    {23, L"WAV", L".wav", L"wav"},
        {24, L"M4A", L".m4a", L"m4a"},    {25, L"AAC", L".aac", L"aac"},
        {26, L"FLAC", L".flac", L"flac"}, {27, L"OGG", L".ogg", L"ogg"},
        {28, L"OPUS", L".opus", L"opus"}, {29, L"WMA", L".wma", L"wma"},
        {-1, L"?", L"", L""},             {30, L"?", L"", L""},
    };
    for (const auto& c : cases) {
        // Integers are cast straight to Format, so these rows also pin down the enumeration's
        // numbering.
        Format f = static_cast<Format>(c.value);
        EXPECT_STREQ(formatName(f), c.name) << c.value;
        EXPECT_EQ(formatExtension(f), c.extension) << c.value;
        EXPECT_EQ(formatToken(f), c.token) << c.value;
    }
}

TEST(Formats, CanonicalExtensionLeadsBackToItsFormatExceptHtml)
{
    for (int value = 1; value <= 29; ++value) {
        Format f = static_cast<Format>(value);
        // Only value 16, HTML, maps back to none, because HTML is output-only and refused as an
        // input extension.
        EXPECT_EQ(formatFromExtension(formatExtension(f)), value == 16 ? Format::none : f) << value;
    }
}
