// Not built yet: every call ends in a sentence for the user.
#include "codecs/metadata.h"
#include "core/pending.h"

namespace kestrove {

int32_t orientationFromExif(const uint8_t*, size_t) { notInThisBuild(L"Reading picture metadata"); }
int32_t readOrientation(Format, const uint8_t*, size_t) { notInThisBuild(L"Reading picture metadata"); }
bool isRgbIccProfile(const std::vector<uint8_t>&) { notInThisBuild(L"Reading colour profiles"); }
bool readJpegFrame(const uint8_t*, size_t, JpegFrame&) { notInThisBuild(L"Reading picture metadata"); }
std::vector<uint8_t> extractIccProfile(Format, const uint8_t*, size_t) { notInThisBuild(L"Reading colour profiles"); }
std::vector<uint8_t> embedIccInJpeg(const std::vector<uint8_t>&, const std::vector<uint8_t>&) { notInThisBuild(L"Writing colour profiles"); }

} // namespace kestrove
