#pragma once
// The kinds of file the program knows, with their extensions, names and tokens.
#include <cstdint>
#include <string>

namespace kestrove {

// Values are stable: settings and range tests depend on them.
enum class Format : int32_t {
    none = 0,
    png = 1, jpg = 2, webp = 3, avif = 4, tiff = 5, bmp = 6, ico = 7,
    pdf = 8, gif = 9, heic = 10,
    docx = 11, doc = 12, rtf = 13, odt = 14, txt = 15, html = 16,
    mp4 = 17, mov = 18, mkv = 19, webm = 20, avi = 21,
    mp3 = 22, wav = 23, m4a = 24, aac = 25, flac = 26, ogg = 27, opus = 28, wma = 29,
};

// What a picker tile converts to.
struct Target {
    Format format = Format::none;
    bool smallerJpg = false;   // a JPG re-encoded at quality 70
    int32_t resizePercent = 0; // 0, or the scale in percent
};

// Lower-cased extension of the path's file name, with its dot; empty when there is none.
std::wstring extensionOf(const std::wstring& path);
// Exact, case-sensitive lookup of an extension such as ".png".
Format formatFromExtension(const std::wstring& extension);
// Canonical extension with its dot; empty for none and unknown values.
std::wstring formatExtension(Format format);
// The extension without its dot: the settings-file key of the kind.
std::wstring formatToken(Format format);
// Display name with static lifetime; "?" for none and unknown values.
const wchar_t* formatName(Format format);

inline bool isAudioOrVideo(Format f) { return f >= Format::mp4 && f <= Format::wma; }
inline bool isDocument(Format f) { return f == Format::pdf || (f >= Format::docx && f <= Format::html); }

} // namespace kestrove
