#pragma once
// Audio, and the sound of videos, through ffmpeg.exe beside the program.
#include <cstdint>
#include <string>

#include "core/formats.h"

namespace kestrove {

// Writes the output at outputPath (long-path form); returns its size in bytes.
uint64_t convertAudio(const std::wstring& sourcePath, Format source, Format target,
                      const std::wstring& outputPath, std::wstring& notes);

} // namespace kestrove
