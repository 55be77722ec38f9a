#pragma once
// The rows of the component status: what each back-end is called, what it serves and
// what the user can do when it doesn't work.
#include <string>
#include <vector>

namespace kestrove {

struct ServerStatus {
    std::wstring name;
    std::wstring detail;
    bool ok = false;
    std::wstring status; // "Active", "Inactive", or "Paused" for the paused Shift shortcut
    std::wstring hint;   // empty when ok
};

// A row: the status follows from ok, and the hint is kept only when the component fails.
ServerStatus statusRow(const std::wstring& name, const std::wstring& detail, bool ok, const std::wstring& hint);

// What the checks found, in the order of the rows.
struct StatusChecks {
    bool imaging = false;
    bool heif = false;
    bool ffmpeg = false;
    bool word = false;
    bool paused = false;
};

// The five rows, in their fixed order.
std::vector<ServerStatus> statusRows(const StatusChecks& checks);

// Where ffmpeg.exe belongs: the executable's folder (up to and including its last "\" or
// "/", empty when there is neither) followed by "ffmpeg.exe".
std::wstring ffmpegBeside(const std::wstring& executablePath);

} // namespace kestrove
