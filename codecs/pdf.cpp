// Not built yet: every call ends in a sentence for the user.
#include "codecs/pdf.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> writePdfFromPixels(const Picture&) { notInThisBuild(L"Writing PDF"); }
std::vector<uint8_t> writePdfFromJpeg(const std::vector<uint8_t>&, int, int, int, double, double, const std::vector<uint8_t>&) { notInThisBuild(L"Writing PDF"); }

} // namespace kestrove
