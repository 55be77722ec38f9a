// Not built yet: every call ends in a sentence for the user.
#include "core/imaging.h"
#include "core/pending.h"

namespace kestrove {

Picture decodeWithWic(Format, const std::vector<uint8_t>&, std::wstring&) { notInThisBuild(L"Reading this kind of image"); }
std::vector<uint8_t> encodeGif(const Picture&) { notInThisBuild(L"Writing GIF"); }

} // namespace kestrove
