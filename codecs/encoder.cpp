// Not built yet: every call ends in a sentence for the user.
#include "codecs/encoder.h"
#include "core/pending.h"

namespace kestrove {

bool isLossySource(Format, const std::vector<uint8_t>&) { notInThisBuild(L"Writing images"); }
EncodeResult encodePicture(Picture&, Format, const std::vector<uint8_t>&, bool, Target, int) { notInThisBuild(L"Writing images"); }

} // namespace kestrove
