/*
 * Maps file kinds to their canonical extension and display name through a table indexed by the
 * enum value, and maps input extensions back to a kind through a separate list that also holds
 * aliases such as .jpeg and .tif; unknown or out-of-range values fall back to empty text or "?".
 */
#include "core/formats.h"

#include <array>

namespace kestrove {
namespace {

// One row of formatTable; the row at index 0 belongs to Format::none.
struct FormatInfo {
    const wchar_t* name;
    const wchar_t* extension;
};

// Indexed by the value of Format.
constexpr std::array<FormatInfo, 30> formatTable{{
    {L"?", L""},        {L"PNG", L".png"},   {L"JPG", L".jpg"},   {L"WebP", L".webp"},
    {L"AVIF", L".avif"}, {L"TIFF", L".tiff"}, {L"BMP", L".bmp"},   {L"ICO", L".ico"},
    {L"PDF", L".pdf"},   {L"GIF", L".gif"},   {L"HEIC", L".heic"}, {L"DOCX", L".docx"},
    {L"DOC", L".doc"},   {L"RTF", L".rtf"},   {L"ODT", L".odt"},   {L"TXT", L".txt"},
    {L"HTML", L".html"}, {L"MP4", L".mp4"},   {L"MOV", L".mov"},   {L"MKV", L".mkv"},
    {L"WEBM", L".webm"}, {L"AVI", L".avi"},   {L"MP3", L".mp3"},   {L"WAV", L".wav"},
    {L"M4A", L".m4a"},   {L"AAC", L".aac"},   {L"FLAC", L".flac"}, {L"OGG", L".ogg"},
    {L"OPUS", L".opus"}, {L"WMA", L".wma"},
}};

struct ExtensionEntry {
    const wchar_t* extension;
    Format format;
};

// Every extension accepted on input. HTML is output only, so no entry gives it.
constexpr ExtensionEntry inputExtensions[] = {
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
};

const FormatInfo* infoOf(Format format)
{
    // The bounds test makes any cast value outside 0..29 give nullptr instead of reading past the
    // 30-row table.
    auto value = static_cast<int32_t>(format);
    if (value < 0 || value >= static_cast<int32_t>(formatTable.size())) return nullptr;
    return &formatTable[static_cast<size_t>(value)];
}

} // namespace

std::wstring extensionOf(const std::wstring& path)
{
    size_t nameStart = path.find_last_of(L"\\/");
    nameStart = nameStart == std::wstring::npos ? 0 : nameStart + 1;
    // The last dot counts only if it lies inside the file name: for C:\v1.2\README the dot sits in
    // the folder name, before nameStart, so the result is empty, while C:\Pics\Cat.PNG gives .png.
    size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || dot < nameStart) return {};
    std::wstring extension = path.substr(dot);
    for (wchar_t& c : extension) {
        // Only ASCII A to Z are lowered, so other letters pass unchanged.
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    }
    return extension;
}

Format formatFromExtension(const std::wstring& extension)
{
    // A linear scan in list order; an extension that matches no entry, including HTML's, gives
    // Format::none.
    for (const auto& entry : inputExtensions) {
        if (extension == entry.extension) return entry.format;
    }
    return Format::none;
}

std::wstring formatExtension(Format format)
{
    const FormatInfo* info = infoOf(format);
    return info ? info->extension : L"";
}

std::wstring formatToken(Format format)
{
    std::wstring extension = formatExtension(format);
    // For jpg, .jpg becomes jpg; an empty extension stays empty, so substr(1) is never called on
    // it.
    return extension.empty() ? extension : extension.substr(1);
}

const wchar_t* formatName(Format format)
{
    const FormatInfo* info = infoOf(format);
    return info ? info->name : L"?";
}

} // namespace kestrove
