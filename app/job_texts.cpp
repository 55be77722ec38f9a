#include "app/job_texts.h"

#include "core/paths.h"

namespace kestrove {
namespace {

// The progress toast waits for the result toast to replace it; ten minutes covers
// all but the longest conversions without leaving a stale card up for good.
constexpr uint32_t progressMs = 600000;
constexpr uint32_t savedMs = 4500;
constexpr uint32_t savedWithNotesMs = 7000; // longer, so the remarks can be read

std::wstring percentText(const Target& target)
{
    return std::to_wstring(target.resizePercent) + L"%";
}

} // namespace

SourceKind sourceKindOf(const std::wstring& path)
{
    const Format format = formatFromExtension(extensionOf(path));
    if (isDocument(format)) return SourceKind::document;
    if (format >= Format::mp4 && format <= Format::avi) return SourceKind::video;
    return SourceKind::other;
}

ToastText progressToast(const std::wstring& sourcePath, const Target& target)
{
    const SourceKind kind = sourceKindOf(sourcePath);
    ToastText toast;
    toast.kind = ToastKind::neutral;
    toast.durationMs = progressMs;
    if (target.resizePercent != 0) {
        toast.title = L"Resizing to " + percentText(target) + L"\u2026";
    } else if (kind == SourceKind::video) {
        toast.title = std::wstring(L"Extracting the sound as ") + formatName(target.format) + L"\u2026";
    } else {
        toast.title = std::wstring(L"Converting to ") + formatName(target.format) + L"\u2026";
    }
    toast.body = fileNameOf(sourcePath);
    if (kind == SourceKind::document) toast.body += L"\nMicrosoft Word is doing the conversion in the background.";
    return toast;
}

ToastText resultToast(const std::wstring& sourcePath, const Target& target,
                      const ConversionResult& result)
{
    ToastText toast;
    if (!result.ok) {
        toast.kind = ToastKind::error;
        toast.title = L"Couldn't convert " + fileNameOf(sourcePath);
        toast.body = result.error;
        return toast;
    }
    toast.kind = ToastKind::success;
    if (sourceKindOf(sourcePath) == SourceKind::video) {
        toast.title = std::wstring(L"Sound saved as ") + formatName(target.format);
    } else if (target.resizePercent == 0) {
        toast.title = std::wstring(L"Converted to ") + formatName(target.format);
    } else {
        toast.title = L"Resized to " + percentText(target);
    }
    if (target.smallerJpg) {
        // The re-encode can come out larger than a source that was already well
        // compressed; the title then says what was done, not what was hoped for.
        toast.title = result.newSize < result.originalSize ? L"Saved a smaller JPG" : L"Saved a 70% quality JPG";
    }
    toast.body = fileNameOf(result.savedPath) + L" saved beside the original.\n" + sizeText(result.newSize) +
                 L" (original " + sizeText(result.originalSize) + L").";
    if (!result.notes.empty()) toast.body += L" " + result.notes;
    toast.durationMs = result.notes.empty() ? savedMs : savedWithNotesMs;
    return toast;
}

ToastText noWorkerToast()
{
    return {ToastKind::error, L"Couldn't start the conversion", L"Windows could not create a worker thread.", 0};
}

} // namespace kestrove
