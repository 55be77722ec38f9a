// Not built yet: every call ends in a sentence for the user.
#include "codecs/picture.h"
#include "core/pending.h"

namespace kestrove {

void applyOrientation(Picture&) { notInThisBuild(L"Turning images"); }
bool hasTransparency(const Picture&) { notInThisBuild(L"Reading transparency"); }
void flattenOnWhite(Picture&) { notInThisBuild(L"Filling transparency"); }
std::vector<uint8_t> resampleArea(const std::vector<uint8_t>&, uint32_t, uint32_t, uint32_t, uint32_t) { notInThisBuild(L"Resizing"); }

} // namespace kestrove
