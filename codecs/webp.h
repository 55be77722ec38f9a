#pragma once
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

Picture decodeWebp(const std::vector<uint8_t>& file);

} // namespace kestrove
