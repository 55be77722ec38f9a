#pragma once
// Decoding and GIF encoding through Windows Imaging Component.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/picture.h"
#include "core/formats.h"

namespace kestrove {

Picture decodeWithWic(Format format, const std::vector<uint8_t>& file, std::wstring& notes);
std::vector<uint8_t> encodeGif(const Picture& picture);

} // namespace kestrove
