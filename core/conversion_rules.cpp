/*
 * Pure helpers used by convertFile: the resize arithmetic, joining notes, the output-name suffix
 * and the branch a source format takes.
 */
#include "core/conversion_rules.h"

#include <algorithm>
#include <cmath>

namespace kestrove {

uint32_t resizedSide(int32_t percent, uint32_t side)
{
    // The product wraps like the unsigned 32-bit arithmetic it stands for.
    uint32_t product = static_cast<uint32_t>(percent) * side;
    // For example, 50% of 3 is 150 / 100 = 1.5, which rounds to 2. 1% of 40 rounds to 0, and the
    // max below raises it to 1.
    long rounded = std::lround(static_cast<double>(product) / 100.0);
    return static_cast<uint32_t>(std::max(1L, rounded));
}

void appendNote(std::wstring& notes, const std::wstring& sentence)
{
    if (sentence.empty()) return;
    if (!notes.empty()) notes += L' ';
    notes += sentence;
}

std::wstring outputSuffix(const Target& target)
{
    // A resize takes precedence over smallerJpg when both are set.
    if (target.resizePercent != 0) return L" " + std::to_wstring(target.resizePercent) + L"%";
    if (target.smallerJpg) return L" compressed";
    return {};
}

Branch branchFor(Format source)
{
    if (isAudioOrVideo(source)) return Branch::audio;
    if (isDocument(source)) return Branch::document;
    return Branch::picture;
}

} // namespace kestrove
