// Not built yet: every call ends in a sentence for the user.
#include "codecs/tiff.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> writeTiff(const Picture&) { notInThisBuild(L"Writing TIFF"); }

} // namespace kestrove
