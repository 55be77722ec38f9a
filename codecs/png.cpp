// Not built yet: every call ends in a sentence for the user.
#include "codecs/png.h"
#include "core/pending.h"

namespace kestrove {

void appendPngChunk(std::vector<uint8_t>&, const char[4], const std::vector<uint8_t>&) { notInThisBuild(L"Writing PNG"); }
std::vector<uint8_t> writePng(const Picture&) { notInThisBuild(L"Writing PNG"); }

} // namespace kestrove
