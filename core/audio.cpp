// Not built yet: every call ends in a sentence for the user.
#include "core/audio.h"
#include "core/pending.h"

namespace kestrove {

uint64_t convertAudio(const std::wstring&, Format, Format, const std::wstring&, std::wstring&) { notInThisBuild(L"Audio conversion"); }

} // namespace kestrove
