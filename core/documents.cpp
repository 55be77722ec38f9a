// Not built yet: every call ends in a sentence for the user.
#include "core/documents.h"
#include "core/pending.h"

namespace kestrove {

std::vector<uint8_t> convertDocument(const std::wstring&, Format, Format, std::wstring&) { notInThisBuild(L"Document conversion"); }

} // namespace kestrove
