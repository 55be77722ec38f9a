#pragma once
// Chooses the writer and quality for a target and collects what the output lost.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/picture.h"
#include "core/formats.h"

namespace kestrove {

struct EncodeResult {
    std::vector<uint8_t> bytes;
    std::wstring notes;
};

bool isLossySource(Format source, const std::vector<uint8_t>& file);
EncodeResult encodePicture(Picture& picture, Format source, const std::vector<uint8_t>& file,
                           bool lossySource, Target target, int threads);

} // namespace kestrove
