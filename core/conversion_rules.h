#pragma once
// Small decisions of the conversion entry that need no platform.
#include <cstdint>
#include <string>

#include "core/formats.h"

namespace kestrove {

// One side after a resize: max(1, lround(percent × side / 100)).
uint32_t resizedSide(int32_t percent, uint32_t side);

// Appends a sentence to a notes string, one blank after earlier notes.
void appendNote(std::wstring& notes, const std::wstring& sentence);

// The output name's suffix: " 50%" for a resize, " compressed" for a smaller JPG.
std::wstring outputSuffix(const Target& target);

enum class Branch { picture, document, audio };
Branch branchFor(Format source);

} // namespace kestrove
