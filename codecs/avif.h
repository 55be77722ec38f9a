#pragma once
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

Picture decodeAvif(const std::vector<uint8_t>& file, int threads);

} // namespace kestrove
