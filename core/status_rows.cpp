/*
 * Turns check results into the five rows of the status view, always in the same order: images,
 * HEIF, audio and video, documents, and the Shift shortcut.
 */
#include "core/status_rows.h"

namespace kestrove {

ServerStatus statusRow(const std::wstring& name, const std::wstring& detail, bool ok, const std::wstring& hint)
{
    // A working row reads "Active" and carries no hint; a failing one reads "Inactive" and carries
    // its hint.
    return ServerStatus{name, detail, ok, ok ? L"Active" : L"Inactive", ok ? std::wstring() : hint};
}

std::vector<ServerStatus> statusRows(const StatusChecks& checks)
{
    std::vector<ServerStatus> rows;
    rows.push_back(statusRow(L"Image server", L"PNG, JPG, WebP, AVIF, GIF, TIFF, BMP, ICO and PDF pages",
                             checks.imaging, L"Windows Imaging Component isn't responding. Restart Windows."));
    rows.push_back(statusRow(L"iPhone photo server", L"HEIC photos", checks.heif,
                             L"Install \"HEIF Image Extensions\" from the Microsoft Store."));
    rows.push_back(statusRow(L"Audio and video server", L"MP3, WAV, M4A, FLAC, OGG, OPUS, and sound from videos",
                             checks.ffmpeg, L"ffmpeg.exe is missing. Reinstall Kestrove."));
    rows.push_back(statusRow(L"Document server", L"PDF, DOCX, DOC, RTF, ODT, TXT, HTML (Microsoft Word)",
                             checks.word, L"Install Microsoft Word to convert documents."));
    // The Shift row counts as ok when not paused; when paused, its status becomes "Paused" below
    // and it keeps the hint from the failing case.
    ServerStatus shift = statusRow(L"Shift shortcut", L"Opens the picker while you drag a file", !checks.paused,
                                   L"Turn it on with the switch at the top right.");
    if (checks.paused) shift.status = L"Paused";
    rows.push_back(shift);
    return rows;
}

std::wstring ffmpegBeside(const std::wstring& executablePath)
{
    const size_t slash = executablePath.find_last_of(L"\\/");
    // Example: "C:\Apps\kestrove.exe" gives "C:\Apps\ffmpeg.exe"; a bare name with no separator
    // gives plain "ffmpeg.exe", which Windows then looks for relative to the current folder.
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : executablePath.substr(0, slash + 1);
    return folder + L"ffmpeg.exe";
}

} // namespace kestrove
