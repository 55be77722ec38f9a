#include <algorithm>
#include <vector>

#include "core/settings.h"

namespace kestrove {
namespace {

bool sameTarget(const Target& a, const Target& b)
{
    return a.format == b.format && a.smallerJpg == b.smallerJpg && a.resizePercent == b.resizePercent;
}

bool isPicture(Format f)
{
    return (f >= Format::png && f <= Format::ico) || f == Format::gif || f == Format::heic;
}

// The built-in targets of one kind of source, before the source's own format is taken out.
std::vector<Format> defaultFormats(Format source)
{
    if (isPicture(source)) {
        return {Format::jpg, Format::png, Format::webp, Format::avif, Format::pdf,
                Format::tiff, Format::bmp, Format::gif, Format::ico};
    }
    if (source == Format::pdf) return {Format::docx, Format::rtf, Format::txt};
    if (source >= Format::docx && source <= Format::txt) {
        return {Format::pdf, Format::docx, Format::doc, Format::rtf, Format::odt, Format::txt, Format::html};
    }
    if (isAudioOrVideo(source)) {
        return {Format::mp3, Format::wav, Format::m4a, Format::flac, Format::ogg, Format::opus};
    }
    return {};
}

std::vector<Target> defaultTargets(Format source)
{
    std::vector<Target> targets;
    for (Format format : defaultFormats(source)) {
        if (format != source) {
            targets.push_back({format, false, 0});
        } else if (source == Format::jpg) {
            // Converting a JPG to JPG only makes sense as the smaller re-encode.
            targets.push_back({Format::jpg, true, 0});
        }
    }
    if (isPicture(source)) {
        // A resized HEIC can't be written as HEIC, so it becomes a JPG.
        Format resized = source == Format::heic ? Format::jpg : source;
        targets.push_back({resized, false, 50});
        targets.push_back({resized, false, 25});
    }
    return targets;
}

} // namespace

std::vector<Tile> Settings::tilesFor(Format source) const
{
    const std::vector<Target> defaults = defaultTargets(source);
    std::vector<Tile> result;
    auto taken = [&result](const Target& target) {
        return std::any_of(result.begin(), result.end(),
                           [&target](const Tile& tile) { return sameTarget(tile.target, target); });
    };

    // Stored tiles are matched by id, not by target: a resize tile read from the file has
    // no format, and takes the default's.
    auto stored = tiles.find(formatToken(source));
    if (stored != tiles.end()) {
        for (const Tile& tile : stored->second) {
            const std::wstring id = tileId(tile.target);
            for (const Target& target : defaults) {
                if (tileId(target) == id && !taken(target)) result.push_back({target, tile.shown});
            }
        }
    }
    for (const Target& target : defaults) {
        if (!taken(target)) result.push_back({target, true});
    }
    return result;
}

} // namespace kestrove
