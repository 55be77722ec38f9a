#pragma once
// The decisions of document conversion through Word that need no platform: which pairs
// Word converts, the save-format codes, the working folder's name and the sentences.
#include <cstdint>
#include <string>

#include "core/formats.h"

namespace kestrove {

// Word's own save-format number for a target, passed as FileFormat; -1 when the
// target isn't a document target.
int32_t wordFileFormat(Format target);

// PDF and the documents convert to each other through Word, never to themselves.
bool canConvertDocument(Format source, Format target);

// The working folder: the temporary folder (already ending in a separator) followed by
// "Kestrove-<process id>-<tick count>".
std::wstring wordWorkingFolder(const std::wstring& tempFolder, uint32_t processId, uint64_t tickCount);
// Word's output inside the working folder: "\converted" and the target's extension.
std::wstring wordOutputPath(const std::wstring& workingFolder, Format target);

// Word is quit only when it was hidden before and holds no other document now;
// documentCount is negative when the count couldn't be read.
bool shouldQuitWord(bool visibleBefore, int64_t documentCount);

// The sentence for a document Word couldn't convert, with Word's own description when
// it gave one.
std::wstring wordConversionFailure(const std::wstring& description);

inline constexpr const wchar_t* documentRefused = L"That conversion isn't available.";
inline constexpr const wchar_t* wordNotInstalled =
    L"Microsoft Word is needed for document conversion, and it isn't installed.";
inline constexpr const wchar_t* wordNotStarted = L"Microsoft Word couldn't be started.";
inline constexpr const wchar_t* wordNoResponse = L"Microsoft Word didn't respond.";
inline constexpr const wchar_t* pdfLayoutNote =
    L"Word rebuilt the layout from the PDF; check it against the original.";

} // namespace kestrove
