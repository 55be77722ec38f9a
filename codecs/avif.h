#pragma once
// AVIF through libavif and libaom.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> encodeAvif(const Picture& picture, int quality, bool yuv444, int threads);
// The picture comes back upright.
Picture decodeAvif(const std::vector<uint8_t>& file, int threads);

} // namespace kestrove
