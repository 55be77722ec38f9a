#pragma once
// JPEG encoding through libjpeg-turbo.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality, bool progressive);

} // namespace kestrove
