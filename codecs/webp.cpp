// Not built yet: every call ends in a sentence for the user.
#include "codecs/webp.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> encodeWebp(const Picture&, bool) { notInThisBuild(L"Writing WebP"); }
Picture decodeWebp(const std::vector<uint8_t>&) { notInThisBuild(L"Reading WebP"); }

} // namespace kestrove
