#pragma once
// WebP through libwebp.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> encodeWebp(const Picture& picture, bool lossless);
Picture decodeWebp(const std::vector<uint8_t>& file);

} // namespace kestrove
