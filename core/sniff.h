#pragma once
// Tells a picture's format from its first bytes.
#include <cstdint>
#include <vector>

#include "core/formats.h"

namespace kestrove {

// The picture format the bytes show. Throws Failure for animated PNG and for
// content that is no picture the program reads.
Format sniffImageFormat(const std::vector<uint8_t>& bytes);

} // namespace kestrove
