// Not built yet: every call ends in a sentence for the user.
#include "codecs/ico.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> writeIco(const Picture&) { notInThisBuild(L"Writing ICO"); }

} // namespace kestrove
