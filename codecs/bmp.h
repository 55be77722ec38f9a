#pragma once
// The program's own BMP writer.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> writeBmp(const Picture& picture);

} // namespace kestrove
