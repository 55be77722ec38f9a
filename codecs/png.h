#pragma once
// The program's own PNG writer.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

void appendPngChunk(std::vector<uint8_t>& png, const char type[4], const std::vector<uint8_t>& data);
std::vector<uint8_t> writePng(const Picture& picture);

} // namespace kestrove
