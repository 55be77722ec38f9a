#pragma once
// The program's own ICO writer.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> writeIco(const Picture& picture);

} // namespace kestrove
