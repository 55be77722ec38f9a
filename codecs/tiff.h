#pragma once
// The program's own TIFF writer.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> writeTiff(const Picture& picture);

} // namespace kestrove
