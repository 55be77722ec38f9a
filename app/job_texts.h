#pragma once
// What the toasts of one conversion say and how long they stay: the drop's progress
// toast, the result toast, and the toast for a job that could not start.
#include <cstdint>
#include <string>

#include "app/draw/toast_kind.h"
#include "core/convert_file.h"
#include "core/formats.h"

namespace kestrove {

// How a source is converted, which changes what the user is told and which COM
// apartment its worker needs.
enum class SourceKind { other, document, video };

// By the extension of the path; a path without a known extension is neither.
SourceKind sourceKindOf(const std::wstring& path);

struct ToastText {
    ToastKind kind = ToastKind::neutral;
    std::wstring title;
    std::wstring body;
    uint32_t durationMs = 0; // 0: the kind's default
};

// Shown at the drop, until the result replaces it.
ToastText progressToast(const std::wstring& sourcePath, const Target& target);
// Shown when the worker's result arrives.
ToastText resultToast(const std::wstring& sourcePath, const Target& target,
                      const ConversionResult& result);
// Shown when no worker thread could be made for the drop.
ToastText noWorkerToast();

} // namespace kestrove
