// Not built yet: every call ends in a sentence for the user.
#include "codecs/avif.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> encodeAvif(const Picture&, int, bool, int) { notInThisBuild(L"Writing AVIF"); }
Picture decodeAvif(const std::vector<uint8_t>&, int) { notInThisBuild(L"Reading AVIF"); }

} // namespace kestrove
