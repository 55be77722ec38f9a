#include "app/jobs.h"

#include <objbase.h>

#include <memory>

#include "app/app_globals.h"
#include "app/draw/toast.h"
#include "app/hand_over.h"
#include "app/job_texts.h"
#include "app/picker/picker_targets.h"
#include "core/log.h"
#include "core/paths.h"
#include "core/settings.h"

namespace kestrove {

std::atomic<int32_t> activeJobs{0};

namespace {

void show(const ToastText& toast, POINT point)
{
    toastShow(appInstance, toast.kind, toast.title, toast.body, point, toast.durationMs);
}

void convert(Job& job)
{
    // Word's automation objects live in a single-threaded apartment; everything else
    // (imaging, ffmpeg) is free-threaded.
    const bool document = sourceKindOf(job.sourcePath) == SourceKind::document;
    const HRESULT com = CoInitializeEx(nullptr, document ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
    job.result = convertFile(job.sourcePath, job.target);
    if (SUCCEEDED(com)) CoUninitialize();

    if (job.result.ok) {
        logLine(L"saved %ls", fileNameOf(job.result.savedPath).c_str());
    } else {
        logLine(L"failed %ls: %ls", fileNameOf(job.sourcePath).c_str(), job.result.error.c_str());
    }
}

} // namespace

void startJob(const std::wstring& path, Target target, POINT dropPoint)
{
    // Runs inside the overlay's Drop: nothing may escape into OLE.
    try {
        show(progressToast(path, target), dropPoint);

        auto job = std::make_unique<Job>();
        job->sourcePath = path;
        job->target = target;
        job->dropPoint = dropPoint;

        ++activeJobs;
        HANDLE thread = CreateThread(nullptr, 0, jobThread, job.get(), 0, nullptr);
        if (thread) {
            job.release(); // the worker owns it now
            CloseHandle(thread); // never joined: the worker reports by message
            return;
        }
        --activeJobs;
        job.reset();
        show(noWorkerToast(), dropPoint);
    } catch (...) {
    }
}

DWORD WINAPI jobThread(void* param)
{
    std::unique_ptr<Job> job(static_cast<Job*>(param));
    try {
        convert(*job);
    } catch (...) {
        // convertFile reports every failure in the result; only the log's text could
        // run out of memory here, and the job still has to reach the UI thread.
    }
    handOver(std::move(job),
             [](Job* finished) {
                 return PostMessageW(mainWindow, msgJobFinished, 0, reinterpret_cast<LPARAM>(finished)) != 0;
             },
             activeJobs);
    return 0;
}

std::vector<Target> shownTargets(Format source)
{
    return shownTargetsIn(settings(), source);
}

LRESULT onJobFinished(WPARAM, LPARAM lParam)
{
    std::unique_ptr<Job> job(reinterpret_cast<Job*>(lParam));
    if (!job) return 0;
    try {
        show(resultToast(job->sourcePath, job->target, job->result), job->dropPoint);
    } catch (...) {
    }
    return 0;
}

} // namespace kestrove
