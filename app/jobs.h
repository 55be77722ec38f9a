#pragma once
// Conversion jobs: one worker thread per dropped file.
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>
#include "core/formats.h"

namespace kestrove {

extern std::atomic<int32_t> activeJobs;

// The overlay's drop callback (UI thread).
void startJob(const std::wstring& path, Target target, POINT dropPoint);
// The targets the picker offers for a source kind (UI thread).
std::vector<Target> shownTargets(Format source);
// The main window's msgJobFinished branch: takes over the Job in lParam.
LRESULT onJobFinished(WPARAM wParam, LPARAM lParam);

} // namespace kestrove
