/*
 * Holds the Word conversion rules that need no platform: save-format numbers per target, which
 * pairs are allowed, the working-folder and output names, when to quit Word, and the failure
 * sentence.
 */
#include "core/word_rules.h"

namespace kestrove {

int32_t wordFileFormat(Format target)
{
    switch (target) {
    case Format::pdf: return 17;
    case Format::docx: return 16;
    case Format::doc: return 0;
    case Format::rtf: return 6;
    case Format::odt: return 23;
    case Format::txt: return 7;
    case Format::html: return 10;
    default: return -1;
    }
}

bool canConvertDocument(Format source, Format target)
{
    const bool documentTarget = target >= Format::pdf && target <= Format::html && wordFileFormat(target) >= 0;
    const bool documentSource = source == Format::pdf || (source >= Format::docx && source <= Format::html);
    // A target needs a save-format number and must differ from the source, so docx to docx is
    // refused.
    return documentTarget && documentSource && target != source;
}

std::wstring wordWorkingFolder(const std::wstring& tempFolder, uint32_t processId, uint64_t tickCount)
{
    // Process 42 at tick 9000 gives tempFolder followed by "Kestrove-42-9000".
    return tempFolder + L"Kestrove-" + std::to_wstring(processId) + L"-" + std::to_wstring(tickCount);
}

std::wstring wordOutputPath(const std::wstring& workingFolder, Format target)
{
    return workingFolder + L"\\converted" + formatExtension(target);
}

bool shouldQuitWord(bool visibleBefore, int64_t documentCount)
{
    // A hidden Word whose document count couldn't be read (-1) is quit; a Word that was visible
    // before is never quit.
    return !visibleBefore && documentCount <= 0;
}

std::wstring wordConversionFailure(const std::wstring& description)
{
    const std::wstring start = L"Microsoft Word couldn't convert this file";
    // An empty description gets a generic cause instead of Word's text.
    if (description.empty()) return start + L". It may be password-protected or damaged.";
    return start + L": " + description;
}

} // namespace kestrove
