/*
 * Builds output names from the source path, a suffix, an extension and a collision number, cutting
 * only the stem and suffix so that the number and the extension always survive.
 */
#include "core/output_names.h"

#include <algorithm>

#include "core/paths.h"

namespace kestrove {

std::wstring stemOf(const std::wstring& path)
{
    std::wstring name = fileNameOf(path);
    size_t dot = name.rfind(L'.');
    // Example: ".profile" keeps its whole name, while "a.b.png" gives "a.b".
    if (dot == std::wstring::npos || dot == 0) return name;
    return name.substr(0, dot);
}

std::wstring outputCandidate(const std::wstring& sourcePath, const std::wstring& suffix,
                             const std::wstring& extension, int n)
{
    const std::wstring base = stemOf(sourcePath) + suffix;
    const std::wstring number = n == 1 ? std::wstring() : L" (" + std::to_wstring(n) + L")";
    const size_t reserved = extension.size() + number.size();
    // Example: with extension ".png" and n 2, reserved is 4 + 4 = 8, so the stem and suffix keep
    // at most 247 units; when reserved is 255 or more, none of them is kept.
    size_t keep = std::min(base.size(), reserved < maxNameLength ? maxNameLength - reserved : 0);
    // Never leave half of a surrogate pair at the end of the cut.
    if (keep < base.size() && keep > 0 && base[keep - 1] >= 0xD800 && base[keep - 1] <= 0xDBFF)
        --keep;
    return folderOf(sourcePath) + base.substr(0, keep) + number + extension;
}

} // namespace kestrove
