#pragma once
// Runs ffmpeg.exe as a hidden child process with its error output in a hidden file,
// and hands back how it ended. Windows only.
#include <windows.h>

#include <string>

namespace kestrove {

struct ConverterRun {
    bool timedOut = false;  // stopped by us after the wait limit (or a failed wait)
    DWORD exitCode = 1;
    std::wstring errorText; // the start of what it wrote to its error output, UTF-8 decoded
};

// Starts converter with commandLine, its standard output and error going to errorPath
// (created hidden, deleted afterwards), and waits at most waitMs for it to end.
// A child that cannot be started throws "Kestrove couldn't start its audio converter
// (Windows error N).".
ConverterRun runConverter(const std::wstring& converter, const std::wstring& commandLine,
                          const std::wstring& errorPath, DWORD waitMs);

} // namespace kestrove
