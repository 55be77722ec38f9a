// Not built yet: every call ends in a sentence for the user.
#include "codecs/deflate.h"
#include "core/pending.h"

namespace kestrove {

void deflateAppend(DeflateBuffer&, const uint8_t*, uint32_t) { notInThisBuild(L"Compression"); }
void deflateFinish(DeflateBuffer&) { notInThisBuild(L"Compression"); }
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>&) { notInThisBuild(L"Compression"); }
std::vector<uint8_t> deflateFilteredRows(const Picture&, int) { notInThisBuild(L"Compression"); }

} // namespace kestrove
