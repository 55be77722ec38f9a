#pragma once
// Conversion jobs: one worker thread per dropped file.
#include <windows.h>
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>
#include "core/convert_file.h"
#include "core/formats.h"

namespace kestrove {

// One conversion, owned by exactly one thread at a time: the UI thread until its worker
// starts, the worker until it posts msgJobFinished, then the UI thread again.
struct Job {
    std::wstring sourcePath; // as the drop target delivered it
    Target target;
    POINT dropPoint{};       // every toast of the job goes to this point's monitor
    ConversionResult result; // filled by the worker
};

// Jobs whose worker may still run; shut-down waits for it to reach 0.
extern std::atomic<int32_t> activeJobs;

// The overlay's drop callback (UI thread).
void startJob(const std::wstring& path, Target target, POINT dropPoint);
// The start routine of a worker thread; takes over the Job.
DWORD WINAPI jobThread(void* job);
// The targets the picker offers for a source kind (UI thread).
std::vector<Target> shownTargets(Format source);
// The main window's msgJobFinished branch: takes over the Job in lParam.
LRESULT onJobFinished(WPARAM wParam, LPARAM lParam);

} // namespace kestrove
