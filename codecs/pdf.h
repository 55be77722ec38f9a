#pragma once
// The program's own one-page PDF writer.
#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

std::vector<uint8_t> writePdfFromPixels(const Picture& picture);
// Carries a JPEG file unchanged as the page's image stream.
std::vector<uint8_t> writePdfFromJpeg(const std::vector<uint8_t>& jpeg, int width, int height, int components,
                                      double dpiX, double dpiY, const std::vector<uint8_t>& icc);

} // namespace kestrove
