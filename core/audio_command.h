#pragma once
// What the program tells ffmpeg.exe and how it reads its answer: the command line,
// the allowed pairs, the converter's location and the sentences for its error texts.
// Plain computation, so it builds and is tested natively too.
#include <string>

#include "core/formats.h"

namespace kestrove {

// The text between two double quotes, nothing escaped.
std::wstring quoted(const std::wstring& text);
// Exact, case-sensitive substring search.
bool contains(const std::wstring& text, const wchar_t* part);

inline bool isVideo(Format f) { return f >= Format::mp4 && f <= Format::avi; }

// The encoder and container arguments of a target; null for a target ffmpeg doesn't write.
const wchar_t* codecArguments(Format target);
// Throws "That conversion isn't available." unless source may go to target.
void checkAudioPair(Format source, Format target);

// ffmpeg.exe beside the module whose full path is given; empty when that path is empty
// (the module path could not be read whole).
std::wstring converterPathFor(const std::wstring& modulePath);
// The output path without its long-path prefix: ffmpeg takes plain paths only.
std::wstring plainPath(const std::wstring& path);
// The whole command line, converter first.
std::wstring ffmpegCommandLine(const std::wstring& converter, const std::wstring& sourcePath,
                               Format target, const std::wstring& plainOutputPath);

// The sentence for a failed run, from what ffmpeg wrote to its error output.
std::wstring audioFailureMessage(const std::wstring& errorText, Format source);

} // namespace kestrove
