#pragma once
// Documents through Microsoft Word automation.
#include <cstdint>
#include <string>
#include <vector>

#include "core/formats.h"

namespace kestrove {

std::vector<uint8_t> convertDocument(const std::wstring& sourcePath, Format source, Format target,
                                     std::wstring& notes);

} // namespace kestrove
