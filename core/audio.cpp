// Audio and the sound of videos, converted by ffmpeg.exe from the program's own folder.
#include "core/audio.h"

#include <windows.h>

#include "core/audio_command.h"
#include "core/failure.h"
#include "core/ffmpeg_process.h"
#include "core/log.h"

namespace kestrove {
namespace {

constexpr DWORD modulePathUnits = 2048;
constexpr DWORD maxWaitMs = 7200000; // two hours
constexpr size_t maxLoggedUnits = 600;

std::wstring converterPath()
{
    wchar_t module[modulePathUnits];
    const DWORD length = GetModuleFileNameW(nullptr, module, modulePathUnits);
    // 0 is a failure and a full buffer a truncated path: neither names the folder.
    if (length == 0 || length >= modulePathUnits) return L"";
    return converterPathFor(std::wstring(module, length));
}

uint64_t fileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

} // namespace

uint64_t convertAudio(const std::wstring& sourcePath, Format source, Format target,
                      const std::wstring& outputPath, std::wstring& notes)
{
    checkAudioPair(source, target);
    const std::wstring converter = converterPath();
    if (GetFileAttributesW(converter.c_str()) == INVALID_FILE_ATTRIBUTES)
        throw Failure{L"ffmpeg.exe is missing from Kestrove's folder. Reinstall Kestrove to restore it."};

    // ffmpeg gets the plain path; our own calls use the long form of the same file, so
    // that the error output survives paths beyond MAX_PATH.
    const std::wstring commandLine = ffmpegCommandLine(converter, sourcePath, target, plainPath(outputPath));
    const ConverterRun run = runConverter(converter, commandLine, outputPath + L".log", maxWaitMs);

    if (!run.errorText.empty()) logLine(L"ffmpeg: %ls", run.errorText.substr(0, maxLoggedUnits).c_str());
    const uint64_t size = fileSize(outputPath);
    if (run.timedOut) throw Failure{L"The conversion took longer than two hours and was stopped."};
    if (run.exitCode == 0 && size > 0) {
        if (isVideo(source)) notes = L"Sound extracted from the video.";
        return size;
    }
    throw Failure{audioFailureMessage(run.errorText, source)};
}

} // namespace kestrove
