#pragma once
// The only entry into conversion: one source file and one target in, a result out.
#include <cstdint>
#include <string>

#include "core/formats.h"

namespace kestrove {

struct ConversionResult {
    bool ok = false;
    std::wstring sourcePath;
    std::wstring savedPath; // the source path's form, never the long form
    std::wstring error;     // the failure's sentence
    std::wstring notes;     // remarks that did not stop the conversion
    uint64_t originalSize = 0;
    uint64_t newSize = 0;
};

// Converts and saves beside the source. Never throws for a failed conversion.
// COM must be initialised on the calling thread (single-threaded apartment for
// document sources, multithreaded otherwise).
ConversionResult convertFile(const std::wstring& sourcePath, Target target);

} // namespace kestrove
