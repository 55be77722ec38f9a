// Not built yet: every call ends in a sentence for the user.
#include "codecs/bmp.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> writeBmp(const Picture&) { notInThisBuild(L"Writing BMP"); }

} // namespace kestrove
