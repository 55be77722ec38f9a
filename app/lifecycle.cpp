#include "app/lifecycle.h"

#include <ole2.h>

#include "app/app_globals.h"
#include "app/draw/toast.h"
#include "app/elevation.h"
#include "app/jobs.h"
#include "app/main_window.h"
#include "app/picker/overlay.h"
#include "app/tray_actions.h"
#include "app/tray_icon.h"
#include "app/tray_texts.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/settings_file.h"
#include "home/home.h"

namespace kestrove {
namespace {

int startupFailed(const wchar_t* text)
{
    const DWORD error = GetLastError();
    logLine(L"startup failed: %ls (error %lu)", text, error);
    MessageBoxW(nullptr, text, L"Kestrove", MB_ICONERROR);
    return 1;
}

bool listenForKeyboard()
{
    RAWINPUTDEVICE keyboard{};
    keyboard.usUsagePage = 1; // generic desktop
    keyboard.usUsage = 6;     // keyboard
    keyboard.dwFlags = RIDEV_INPUTSINK; // also while Explorer has the focus, as it has during a drag
    keyboard.hwndTarget = mainWindow;
    return RegisterRawInputDevices(&keyboard, 1, sizeof(keyboard)) != FALSE;
}

void warnAboutOldPrototype()
{
    if (!FindWindowW(L"RUVIConvert.Main", nullptr)) return;
    logLine(L"warning: the old prototype is still running");
    MessageBoxW(nullptr,
                L"The old RUVI Convert prototype is still running. Right-click its tray icon and choose Exit, "
                L"otherwise two menus will appear.",
                L"Kestrove", MB_ICONWARNING);
}

void showStartToast(POINT cursor, bool elevated)
{
    const StartToast toast = chooseStartToast(elevated, settings());
    if (toast.elevated) logLine(L"warning: running elevated");
    toastShow(appInstance, toast.elevated ? ToastKind::error : ToastKind::neutral, toast.title, toast.body, cursor,
              0);
}

} // namespace

int startUp(HINSTANCE instance, RunningApp& app)
{
    appInstance = instance;
    initLog();
    logLine(L"---- start 1.0.2 ----");
    loadSettings();
    const bool firstRun = !settingsFileExisted();

    if (FAILED(OleInitialize(nullptr))) return 1;
    // Without GDI+ the drawing fails quietly later; the tray works on.
    app.gdiplus.emplace();

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = appInstance;
    windowClass.lpszClassName = L"Kestrove.Main";
    RegisterClassW(&windowClass);
    taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    // Never shown. Not a message-only window: those miss the "TaskbarCreated" broadcast.
    mainWindow = CreateWindowExW(WS_EX_TOOLWINDOW, L"Kestrove.Main", L"Kestrove", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, appInstance, nullptr);
    if (!mainWindow) return startupFailed(L"Couldn't create the application window.");
    // Only an elevated program has a filter that keeps Explorer and a second start out.
    const bool elevated = processIsElevated();
    if (elevated) letMessagesFromOtherProgramsIn(mainWindow);

    if (!overlay.create(appInstance, startJob, [](Format source) { return shownTargets(source); }))
        return startupFailed(L"Couldn't register the drop target.");
    if (!listenForKeyboard()) return startupFailed(L"Couldn't listen for the Shift key.");
    // Early in a session the taskbar may not exist yet; "TaskbarCreated" brings the icon then.
    if (!addTrayIcon()) logLine(L"tray icon could not be added yet");

    POINT cursor{};
    GetCursorPos(&cursor);
    warnAboutOldPrototype();
    showStartToast(cursor, elevated);

    if (firstRun) {
        // Saved first, so that the next start is not a first run again.
        saveSettings();
        openHome();
    }
    return 0;
}

void runMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void shutDown(RunningApp& app)
{
    // Up to 30 s for conversions still writing their files; those still running after
    // that end with the process.
    for (int check = 0; check < 300 && activeJobs.load() > 0; ++check) Sleep(100);
    overlay.destroy();
    toastDestroy();
    app.gdiplus.reset();
    OleUninitialize();
    logLine(L"---- exit ----");
}

} // namespace kestrove
