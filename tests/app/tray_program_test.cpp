// The real kestrove.exe of this build under test: single instance, start-up and shut-down,
// the tray callbacks and every command of the tray menu.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "tray_program.h"

using namespace kestrove::testing;

namespace {

constexpr const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Positions of the menu's commands for the arrow keys: the title line takes the
// first press, separators are skipped.
constexpr int pausePresses = 3;
constexpr int startWithWindowsPresses = 4;
constexpr int logFolderPresses = 5;
constexpr int licencesPresses = 6;
constexpr int quitPresses = 7;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::wstring runValue()
{
    wchar_t data[1100] = {};
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, L"Kestrove", RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return L"(none)";
    return data;
}

// The settings file before the program starts: the last run's, without a pause.
void writeSettings(const char* text)
{
    std::wstring path = settingsFilePath();
    CreateDirectoryW(path.substr(0, path.rfind(L'\\')).c_str(), nullptr);
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, text, DWORD(strlen(text)), &written, nullptr);
    CloseHandle(file);
}

ULONGLONG lastWriteTime(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return (ULONGLONG(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
}

HWND waitForMenu(const TrayProgram& program, DWORD milliseconds = 20000)
{
    return waitForWindow(L"#32768", nullptr, program.processId(), milliseconds);
}

// Opens the tray menu as a right click on the icon does and picks a command by keys.
void chooseFromMenu(const TrayProgram& program, int downPresses)
{
    program.postTrayCallback(WM_RBUTTONUP);
    ASSERT_NE(waitForMenu(program), nullptr) << "the tray menu did not open";
    std::vector<WORD> keys(size_t(downPresses), WORD(VK_DOWN));
    keys.push_back(VK_RETURN);
    pressKeys(keys);
    ASSERT_TRUE(waitUntil(15000, [&] { return waitForMenu(program, 0) == nullptr; })) << "the menu stayed open";
}

// A window of another process showing that text in its title; closed again at the end.
class ShellWindow {
public:
    explicit ShellWindow(const wchar_t* title, DWORD notProcess)
    {
        waitUntil(10000, [&] {
            window_ = waitForWindow(nullptr, title, 0, 0);
            DWORD owner = 0;
            if (window_) GetWindowThreadProcessId(window_, &owner);
            if (owner == notProcess) window_ = nullptr;
            return window_ != nullptr;
        });
    }
    ~ShellWindow()
    {
        if (!window_) return;
        DWORD owner = 0;
        GetWindowThreadProcessId(window_, &owner);
        PostMessageW(window_, WM_CLOSE, 0, 0);
        if (HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, owner)) {
            if (WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) TerminateProcess(process, 0);
            CloseHandle(process);
        }
    }
    HWND window() const { return window_; }

private:
    HWND window_ = nullptr;
};

class TrayProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, L"Kestrove");
        writeSettings("# Kestrove settings\npaused=0\n");
        logStart = fileSize(logPath());
    }
    void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, L"Kestrove"); }
    std::string log() const { return logSince(logStart); }

    size_t logStart = 0;
};

// This test process plays the first instance: it holds the mutex and, when asked, a main
// window that records what a second start posts to it.
class FirstInstanceStandIn {
public:
    explicit FirstInstanceStandIn(bool withWindow)
    {
        mutex_ = CreateMutexW(nullptr, TRUE, L"Local\\Kestrove.SingleInstance");
        if (!withWindow) return;
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = record;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"Kestrove.Main";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(WS_EX_TOOLWINDOW, L"Kestrove.Main", L"Kestrove", WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, windowClass.hInstance, nullptr);
    }
    ~FirstInstanceStandIn()
    {
        if (window_) DestroyWindow(window_);
        UnregisterClassW(L"Kestrove.Main", GetModuleHandleW(nullptr));
        if (mutex_) {
            ReleaseMutex(mutex_);
            CloseHandle(mutex_);
        }
    }
    bool ready() const { return mutex_ != nullptr; }
    void pump() const
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    static inline int showHomeMessages = 0;
    static inline WPARAM lastWParam = 1;
    static inline LPARAM lastLParam = 1;

private:
    static LRESULT CALLBACK record(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_APP + 12) {
            ++showHomeMessages;
            lastWParam = wParam;
            lastLParam = lParam;
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HANDLE mutex_ = nullptr;
    HWND window_ = nullptr;
};

} // namespace

TEST_F(TrayProgramTest, FirstRunSavesTheSettingsAndTheNextStartIsNoFirstRun)
{
    DeleteFileW(settingsFilePath().c_str());
    {
        TrayProgram program;
        ASSERT_TRUE(program.start());
        EXPECT_TRUE(waitUntil(20000, [] { return lastWriteTime(settingsFilePath()) != 0; }));
        EXPECT_EQ(program.quit(), 0);
    }
    const std::string saved = readText(settingsFilePath());
    EXPECT_TRUE(contains(saved, "# Kestrove settings")) << saved;
    EXPECT_TRUE(contains(saved, "paused=0")) << saved;
    const ULONGLONG firstWrite = lastWriteTime(settingsFilePath());
    Sleep(50); // the file system's clock must be able to tell a new write
    {
        TrayProgram program;
        ASSERT_TRUE(program.start());
        EXPECT_EQ(program.quit(), 0);
    }
    EXPECT_EQ(lastWriteTime(settingsFilePath()), firstWrite) << "the second start saved as a first run does";
}

TEST_F(TrayProgramTest, StartsLogsElevationAndExitsCleanly)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    EXPECT_EQ(program.quit(), 0);
    const std::string text = log();
    const size_t start = text.find("  ---- start 1.0.2 ----\r\n");
    // Wine gives every process an elevated token, so the start toast is the warning there.
    const size_t elevated = text.find("  warning: running elevated\r\n");
    const size_t exit = text.find("  ---- exit ----\r\n");
    ASSERT_NE(start, std::string::npos) << text;
    ASSERT_NE(elevated, std::string::npos) << text;
    ASSERT_NE(exit, std::string::npos) << text;
    EXPECT_LT(start, elevated);
    EXPECT_LT(elevated, exit);
    EXPECT_FALSE(contains(text, "startup failed")) << text;
}

TEST_F(TrayProgramTest, SecondStartHandsOverAtOnce)
{
    FirstInstanceStandIn first(true);
    ASSERT_TRUE(first.ready());
    FirstInstanceStandIn::showHomeMessages = 0;
    TrayProgram second;
    ASSERT_TRUE(second.launch());
    int exitCode = -1;
    // No upper bound on the time: a loaded machine starts Wine processes slowly. Had the
    // second start not found the window at once, it would have shown its box instead.
    waitUntil(30000, [&] {
        first.pump();
        exitCode = second.waitForExit(0);
        return exitCode != -1;
    });
    first.pump();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(FindWindowW(L"#32770", L"Kestrove"), nullptr) << "no \"already running\" box";
    EXPECT_EQ(FirstInstanceStandIn::showHomeMessages, 1);
    EXPECT_EQ(FirstInstanceStandIn::lastWParam, 0u);
    EXPECT_EQ(FirstInstanceStandIn::lastLParam, 0);
    EXPECT_EQ(log(), "") << "a second start writes nothing into the log";
}

TEST_F(TrayProgramTest, SecondStartWhileTheFirstIsStartingGivesUpWithABox)
{
    FirstInstanceStandIn first(false);
    ASSERT_TRUE(first.ready());
    TrayProgram second;
    const ULONGLONG started = GetTickCount64();
    ASSERT_TRUE(second.launch());
    HWND box = waitForWindow(L"#32770", L"Kestrove", second.processId(), 30000);
    const ULONGLONG took = GetTickCount64() - started;
    ASSERT_NE(box, nullptr);
    // Only a lower bound: load can lengthen the 20 attempts but never shorten them.
    EXPECT_GE(took, 1900u) << "it looks for the main window about 2 s";
    wchar_t title[64] = {};
    SendMessageW(box, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(title));
    EXPECT_STREQ(title, L"Kestrove");
    EXPECT_EQ(childText(box, L"Static"), L"Kestrove is already running. Look for its icon in the system tray.");
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(second.waitForExit(20000), 0);
    EXPECT_EQ(FindWindowW(L"Kestrove.Main", nullptr), nullptr) << "no second tray program";
}

TEST_F(TrayProgramTest, SecondStartOfTheRealProgramExitsAndTheFirstRunsOn)
{
    TrayProgram first;
    ASSERT_TRUE(first.start());
    TrayProgram second;
    ASSERT_TRUE(second.launch());
    EXPECT_EQ(second.waitForExit(20000), 0);
    Sleep(300);
    EXPECT_TRUE(first.running());
    EXPECT_NE(waitForWindow(L"Kestrove.Home", nullptr, first.processId(), 20000), nullptr);
    EXPECT_EQ(first.quit(), 0);
}

TEST_F(TrayProgramTest, TrayCallbacks)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    for (UINT nothing : {UINT(WM_MOUSEMOVE), UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONDBLCLK), UINT(WM_RBUTTONDOWN)}) {
        program.postTrayCallback(nothing);
        EXPECT_EQ(waitForMenu(program, 600), nullptr) << nothing;
    }
    program.postTrayCallback(WM_LBUTTONUP);
    EXPECT_EQ(waitForMenu(program, 600), nullptr);
    EXPECT_NE(waitForWindow(L"Kestrove.Home", nullptr, program.processId(), 20000), nullptr);
    for (UINT menu : {UINT(WM_RBUTTONUP), UINT(WM_CONTEXTMENU)}) {
        program.postTrayCallback(menu);
        EXPECT_NE(waitForMenu(program), nullptr) << menu;
        pressKeys({VK_ESCAPE});
        EXPECT_TRUE(waitUntil(15000, [&] { return waitForMenu(program, 0) == nullptr; })) << menu;
    }
    EXPECT_TRUE(program.running());
    EXPECT_EQ(program.quit(), 0);
}

TEST_F(TrayProgramTest, PauseFlipsAndSavesAtOnce)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    chooseFromMenu(program, pausePresses);
    EXPECT_TRUE(waitUntil(15000, [] { return contains(readText(settingsFilePath()), "paused=1"); }))
        << readText(settingsFilePath());
    // The same place now reads "Resume Shift shortcut" and turns it back on.
    chooseFromMenu(program, pausePresses);
    EXPECT_TRUE(waitUntil(15000, [] { return contains(readText(settingsFilePath()), "paused=0"); }))
        << readText(settingsFilePath());
    EXPECT_EQ(program.quit(), 0);
}

TEST_F(TrayProgramTest, StartWithWindowsWritesThisCopysQuotedPath)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    const std::wstring quoted = L"\"" + programPath() + L"\"";
    chooseFromMenu(program, startWithWindowsPresses);
    EXPECT_TRUE(waitUntil(15000, [&] { return lstrcmpiW(runValue().c_str(), quoted.c_str()) == 0; })) << runValue();
    // The next menu shows the check, so choosing it again turns it off.
    chooseFromMenu(program, startWithWindowsPresses);
    EXPECT_TRUE(waitUntil(15000, [&] { return runValue() == L"(none)"; })) << runValue();

    // A value naming another copy counts as off: choosing the item makes it this copy's.
    const std::wstring other = L"\"C:\\Other copy\\kestrove.exe\"";
    RegSetKeyValueW(HKEY_CURRENT_USER, runKey, L"Kestrove", REG_SZ, other.c_str(),
                    DWORD((other.size() + 1) * sizeof(wchar_t)));
    chooseFromMenu(program, startWithWindowsPresses);
    EXPECT_TRUE(waitUntil(15000, [&] { return lstrcmpiW(runValue().c_str(), quoted.c_str()) == 0; })) << runValue();
    EXPECT_EQ(program.quit(), 0);

    const std::string text = log();
    const size_t on = text.find("  start with Windows on: status 0\r\n");
    const size_t off = text.find("  start with Windows off: status 0\r\n");
    ASSERT_NE(on, std::string::npos) << text;
    ASSERT_NE(off, std::string::npos) << text;
    EXPECT_LT(on, off);
    EXPECT_NE(text.find("  start with Windows on: status 0\r\n", off), std::string::npos) << text;
}

TEST_F(TrayProgramTest, OpenLogFolderShowsTheFolder)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    chooseFromMenu(program, logFolderPresses);
    ShellWindow folder(L"Kestrove", program.processId());
    EXPECT_NE(folder.window(), nullptr) << "no window on the log folder";
    EXPECT_EQ(program.quit(), 0);
}

TEST_F(TrayProgramTest, OpenSourceLicencesOpensTheNoticesBesideTheProgram)
{
    // Windows opens .txt files in Notepad; a fresh Wine prefix has Notepad's command but
    // no .txt entry leading to it. Give the prefix the entry Windows has (where Wine's
    // shell looks for it: the machine's classes).
    HKEY txt = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.txt", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &txt, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(txt, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(L"txtfile"), sizeof(L"txtfile"));
    RegCloseKey(txt);
    TrayProgram program;
    ASSERT_TRUE(program.start());
    chooseFromMenu(program, licencesPresses);
    ShellWindow notices(L"THIRD-PARTY-NOTICES", program.processId());
    EXPECT_NE(notices.window(), nullptr) << "no window on THIRD-PARTY-NOTICES.txt";
    EXPECT_EQ(program.quit(), 0);
}

TEST_F(TrayProgramTest, TaskbarCreatedAddsTheIconAgain)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    // The tray knows icons by window and id, whoever asks: take the program's icon away
    // as a restarted Explorer would have lost it.
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof(icon);
    icon.hWnd = program.mainWindow();
    icon.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &icon));
    ASSERT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &icon)) << "the icon should be gone";
    program.post(RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
    EXPECT_TRUE(waitUntil(15000, [&] { return Shell_NotifyIconW(NIM_MODIFY, &icon) != FALSE; }));
    EXPECT_EQ(program.quit(), 0);
}

TEST_F(TrayProgramTest, QuitFromTheMenuEndsTheProgram)
{
    TrayProgram program;
    ASSERT_TRUE(program.start());
    chooseFromMenu(program, quitPresses);
    EXPECT_EQ(program.waitForExit(10000), 0);
    EXPECT_TRUE(contains(log(), "  ---- exit ----\r\n")) << log();
}
