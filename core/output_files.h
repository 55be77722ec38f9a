#pragma once
// Outputs reach their name beside the source through a temporary file and one rename,
// so a half-written file never carries an output name and nothing is ever replaced.
#include <cstdint>
#include <string>
#include <vector>

namespace kestrove {

// A new temporary path in the source's folder, in the source path's form.
std::wstring tempPathFor(const std::wstring& sourcePath);
// Writes the bytes to a temporary file and commits it; returns the output path.
std::wstring saveOutput(const std::wstring& sourcePath, const std::wstring& suffix,
                        const std::wstring& extension, const std::vector<uint8_t>& bytes);
// Moves a finished temporary file (long form) to the first free output name.
std::wstring commitOutput(const std::wstring& tempLongPath, const std::wstring& sourcePath,
                          const std::wstring& suffix, const std::wstring& extension);
// Deletes a file, retrying for about 1.5 s while it is held open; reports nothing.
void deleteWithRetries(const std::wstring& longPath);

} // namespace kestrove
