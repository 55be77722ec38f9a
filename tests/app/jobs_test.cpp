// The jobs module on its own: the conversion, the toast and the log are stand-ins
// recorded here, so the threads, the hand-over by message and the texts shown can be
// watched without a desktop or real files.
#include "app/app_globals.h"
#include "app/draw/toast.h"
#include "app/jobs.h"
#include "core/log.h"
#include "core/paths.h"

#include <objbase.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cwchar>
#include <mutex>
#include <vector>

namespace kestrove {

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;
UINT taskbarCreatedMessage = 0;

namespace {

struct Shown {
    ToastKind kind;
    std::wstring title, body;
    POINT point;
    uint32_t durationMs;
};

std::mutex mutex;
std::condition_variable changed;
std::vector<Shown> toasts;
std::vector<std::wstring> logLines;
std::vector<std::wstring> apartments; // per conversion: path and apartment type
int converting = 0;
int together = 1; // conversions that must be running at once before any may finish

} // namespace

void toastShow(HINSTANCE, ToastKind kind, const std::wstring& title, const std::wstring& body, POINT point,
               uint32_t durationMs)
{
    std::lock_guard lock(mutex);
    toasts.push_back({kind, title, body, point, durationMs});
}

void logLine(const wchar_t* format, ...)
{
    wchar_t text[1024];
    va_list args;
    va_start(args, format);
    vswprintf(text, 1024, format, args);
    va_end(args);
    std::lock_guard lock(mutex);
    logLines.push_back(text);
}

// Waits until `together` conversions are inside at once, so a test fails (by timing
// out) when jobs run one after the other.
ConversionResult convertFile(const std::wstring& sourcePath, Target)
{
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier{};
    const bool known = SUCCEEDED(CoGetApartmentType(&type, &qualifier));
    std::unique_lock lock(mutex);
    apartments.push_back(fileNameOf(sourcePath) + (!known ? L" none" : type == APTTYPE_MTA ? L" MTA" : L" STA"));
    ++converting;
    changed.notify_all();
    const bool met = changed.wait_for(lock, std::chrono::seconds(10), [] { return converting >= together; });
    ConversionResult r;
    r.sourcePath = sourcePath;
    r.originalSize = 4096;
    if (!met || sourcePath.find(L"broken") != std::wstring::npos) {
        r.error = met ? L"This file isn't a picture Kestrove can read." : L"ran alone";
        return r;
    }
    r.ok = true;
    r.savedPath = sourcePath.substr(0, sourcePath.rfind(L'.')) + L".pdf";
    r.newSize = 2048;
    return r;
}

} // namespace kestrove

using namespace kestrove;

namespace {

std::vector<std::wstring> finishedSources;

LRESULT CALLBACK testWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == msgJobFinished) {
        finishedSources.push_back(reinterpret_cast<Job*>(lParam)->sourcePath);
        return onJobFinished(wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND makeMainWindow()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = testWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"Kestrove.JobsTest";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

// Pumps the UI thread's messages until the condition holds or the time is up.
template <class Done>
bool pumpUntil(Done done, ULONGLONG milliseconds = 10000)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        if (done()) return true;
        Sleep(5);
    }
    return false;
}

class Jobs : public testing::Test {
protected:
    void SetUp() override
    {
        std::lock_guard lock(mutex);
        toasts.clear();
        logLines.clear();
        apartments.clear();
        finishedSources.clear();
        converting = 0;
        together = 1;
    }
};

} // namespace

TEST_F(Jobs, TwoDropsConvertInParallelEachInItsApartment)
{
    mainWindow = makeMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    together = 2;

    startJob(L"C:\\docs\\letter.docx", {Format::pdf, false, 0}, {100, 200});
    startJob(L"C:\\pics\\scan.png", {Format::pdf, false, 0}, {300, 400});
    EXPECT_TRUE(pumpUntil([] { return finishedSources.size() == 2; }));
    EXPECT_EQ(activeJobs.load(), 0);
    DestroyWindow(mainWindow);

    std::lock_guard lock(mutex);
    std::sort(apartments.begin(), apartments.end());
    EXPECT_EQ(apartments, (std::vector<std::wstring>{L"letter.docx STA", L"scan.png MTA"}));
    std::sort(logLines.begin(), logLines.end());
    EXPECT_EQ(logLines, (std::vector<std::wstring>{L"saved letter.pdf", L"saved scan.pdf"}));

    ASSERT_EQ(toasts.size(), 4u);
    // The progress toasts come at the drops, at each drop's point.
    EXPECT_EQ(toasts[0].kind, ToastKind::neutral);
    EXPECT_EQ(toasts[0].title, L"Converting to PDF\u2026");
    EXPECT_EQ(toasts[0].body, L"letter.docx\nMicrosoft Word is doing the conversion in the background.");
    EXPECT_EQ(toasts[0].durationMs, 600000u);
    EXPECT_EQ(toasts[0].point.x, 100);
    EXPECT_EQ(toasts[1].body, L"scan.png");
    EXPECT_EQ(toasts[1].point.y, 400);
    // Then each result, in the order the workers finished, at its own drop point.
    for (size_t i = 2; i < 4; ++i) {
        const Shown& t = toasts[i];
        const bool letter = finishedSources[i - 2] == L"C:\\docs\\letter.docx";
        EXPECT_EQ(t.kind, ToastKind::success);
        EXPECT_EQ(t.title, L"Converted to PDF");
        EXPECT_EQ(t.body, std::wstring(letter ? L"letter.pdf" : L"scan.pdf") +
                              L" saved beside the original.\n2 KB (original 4 KB).");
        EXPECT_EQ(t.durationMs, 4500u);
        EXPECT_EQ(t.point.x, letter ? 100 : 300);
    }
}

TEST_F(Jobs, AFailedConversionShowsItsSentenceAndIsLogged)
{
    mainWindow = makeMainWindow();
    startJob(L"C:\\pics\\broken.png", {Format::jpg, false, 0}, {5, 6});
    EXPECT_TRUE(pumpUntil([] { return finishedSources.size() == 1; }));
    DestroyWindow(mainWindow);

    std::lock_guard lock(mutex);
    EXPECT_EQ(logLines, (std::vector<std::wstring>{
                            L"failed broken.png: This file isn't a picture Kestrove can read."}));
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0].title, L"Converting to JPG\u2026");
    EXPECT_EQ(toasts[1].kind, ToastKind::error);
    EXPECT_EQ(toasts[1].title, L"Couldn't convert broken.png");
    EXPECT_EQ(toasts[1].body, L"This file isn't a picture Kestrove can read.");
    EXPECT_EQ(toasts[1].durationMs, 0u);
}

// During shut-down the main window is gone before the last worker posts: the worker
// keeps the job (and frees it), the count still falls, and nothing is shown.
TEST_F(Jobs, AWorkerWhosePostFailsStillEnds)
{
    mainWindow = makeMainWindow();
    DestroyWindow(mainWindow);
    startJob(L"C:\\pics\\late.png", {Format::webp, false, 0}, {0, 0});
    EXPECT_TRUE(pumpUntil([] { return activeJobs.load() == 0; }));
    pumpUntil([] { return !finishedSources.empty(); }, 300); // a stray message would arrive now
    EXPECT_TRUE(finishedSources.empty());
    std::lock_guard lock(mutex);
    EXPECT_EQ(logLines, (std::vector<std::wstring>{L"saved late.pdf"}));
    EXPECT_EQ(toasts.size(), 1u); // only the progress toast
}

TEST_F(Jobs, NoJobInTheMessageShowsNothing)
{
    EXPECT_EQ(onJobFinished(0, 0), 0);
    EXPECT_TRUE(toasts.empty());
}
