#pragma once
// What the stand-in writes for SaveAs2.
#include <cstdint>
#include <string>

namespace standin {

// Converts source into output in the kind that the save-format code names: for real
// through the configured converter script, otherwise a small file of that kind that says
// where it came from. Throws Refusal when it can't.
void writeConverted(const std::wstring& source, const std::wstring& output, int32_t formatCode);

} // namespace standin
