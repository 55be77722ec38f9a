// Not built yet: every call ends in a sentence for the user.
#include "codecs/jpeg.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> encodeJpeg(const Picture&, int, bool) { notInThisBuild(L"Writing JPG"); }

} // namespace kestrove
