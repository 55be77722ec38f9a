#pragma once
// The naming rule of output files, without touching the file system.
#include <string>

namespace kestrove {

// Longest file name component Windows accepts, in UTF-16 units.
constexpr size_t maxNameLength = 255;
// Collision numbers run from 2 to this value.
constexpr int maxCollisionNumber = 10000;

// The source's file name up to its last dot; the whole name when it has no dot or
// when the only dot it has starts it.
std::wstring stemOf(const std::wstring& path);

// The output path for attempt n (1 = no number, else " (n)"): source folder, stem and
// suffix cut so that the name stays within 255 units, the number and the extension.
std::wstring outputCandidate(const std::wstring& sourcePath, const std::wstring& suffix,
                             const std::wstring& extension, int n);

} // namespace kestrove
