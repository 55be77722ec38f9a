// The tray's Windows parts inside the test process: the Run value, the menu as built and
// the icon's data.
#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_globals.h"
#include "app/main_window.h"
#include "app/start_with_windows.h"
#include "app/tray_icon.h"
#include "app/tray_menu.h"
#include "core/log.h"
#include "core/settings.h"

using namespace kestrove;

namespace {

constexpr const wchar_t* runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Sets the Kestrove value under the user's Run key with the given type; the byte count includes
// the terminating null, so L"ab" is stored as 6 bytes. Because this helper returns void, a failed
// ASSERT_EQ leaves only the helper and the calling test goes on.
void writeRunValue(DWORD type, const std::wstring& data)
{
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, runKey, L"Kestrove", type, data.c_str(),
                              DWORD((data.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// RRF_RT_ANY accepts a value of any type, REG_BINARY included. The size is in bytes (2200 here).
// It returns false, and leaves data untouched, when the value is missing or does not fit in the
// buffer.
bool readRunValue(std::wstring& data)
{
    wchar_t buffer[1100] = {};
    DWORD size = sizeof(buffer);
    if (RegGetValueW(HKEY_CURRENT_USER, runKey, L"Kestrove", RRF_RT_ANY, nullptr, buffer, &size) != ERROR_SUCCESS)
        return false;
    data = buffer;
    return true;
}

// Reads the whole log in binary mode, so every line still ends in its carriage return, and keeps
// the last non-empty line. A missing log gives an empty string.
std::string lastLogLine()
{
    std::ifstream file(std::filesystem::path(logFolder() + L"\\kestrove.log"), std::ios::binary);
    std::string line, last;
    while (std::getline(file, line))
        if (!line.empty()) last = line;
    // Drop the time stamp and the two blanks after it, and the carriage return.
    if (last.size() > 25) last = last.substr(25);
    if (!last.empty() && last.back() == '\r') last.pop_back();
    return last;
}

// Separators have no text, so they read as an empty string. Longer text is cut to 99 characters.
std::wstring menuText(HMENU menu, UINT position)
{
    wchar_t text[100] = {};
    GetMenuStringW(menu, position, text, 100, MF_BYPOSITION);
    return text;
}

// Deletes the value both before and after each test, so every test starts without it and leaves
// none behind. The log is opened once for the suite because several checks read its last line.
class RunValue : public ::testing::Test {
protected:
    static void SetUpTestSuite() { initLog(); }
    void SetUp() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, L"Kestrove"); }
    void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey, L"Kestrove"); }
};

} // namespace

TEST(QuotedExePath, IsThisProgramInQuotes)
{
    wchar_t path[1024];
    // Passing the length explicitly builds the expected string without relying on the buffer's
    // terminator.
    DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(quotedExePath(), L"\"" + std::wstring(path, length) + L"\"");
}

TEST_F(RunValue, OnOnlyForThisCopy)
{
    EXPECT_FALSE(startWithWindowsOn()); // no value at all

    setStartWithWindows(true);
    std::wstring data;
    ASSERT_TRUE(readRunValue(data));
    EXPECT_EQ(data, quotedExePath());
    EXPECT_TRUE(startWithWindowsOn());
    EXPECT_EQ(lastLogLine(), "start with Windows on: status 0");

    // Every character is upper-cased, so only letter case differs from the stored path.
    std::wstring shouted = quotedExePath();
    for (wchar_t& c : shouted) c = towupper(c);
    writeRunValue(REG_SZ, shouted);
    EXPECT_TRUE(startWithWindowsOn()) << "letters are compared without regard to case";

    writeRunValue(REG_SZ, L"\"C:\\Other copy\\kestrove.exe\"");
    EXPECT_FALSE(startWithWindowsOn()) << "another copy of the program";
    // Taking substr(1, size - 2) drops the first and last characters, which are the quotes: a
    // 10-character quoted path gives its 8 inner characters.
    writeRunValue(REG_SZ, quotedExePath().substr(1, quotedExePath().size() - 2));
    EXPECT_FALSE(startWithWindowsOn()) << "the path without its quotes";
    // The bytes are exactly this copy's quoted path; only the registry type differs.
    writeRunValue(REG_BINARY, quotedExePath());
    EXPECT_FALSE(startWithWindowsOn()) << "another value type";
    // The data is 1202 wide characters long: 1200 letters plus two quotes.
    writeRunValue(REG_SZ, L"\"" + std::wstring(1200, L'x') + L"\"");
    EXPECT_FALSE(startWithWindowsOn()) << "data longer than the buffer";

    setStartWithWindows(true); // overwrites whatever was there with this copy
    EXPECT_TRUE(startWithWindowsOn());
}

TEST_F(RunValue, OffDeletesTheValueAndLogsTheStatus)
{
    setStartWithWindows(true);
    setStartWithWindows(false);
    std::wstring data;
    EXPECT_FALSE(readRunValue(data));
    EXPECT_FALSE(startWithWindowsOn());
    EXPECT_EQ(lastLogLine(), "start with Windows off: status 0");
    setStartWithWindows(false);
    EXPECT_EQ(lastLogLine(), "start with Windows off: status 2") << "nothing left to delete";
}

TEST(TrayMenuBuilt, LinesStatesAndDefault)
{
    // Both flags false: the item at position 3 reads "Pause" and no item is checked.
    HMENU menu = buildTrayMenu(false, false);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), 10);
    const wchar_t* texts[] = {L"Kestrove  1.0.2", L"", L"Open Kestrove settings", L"Pause Shift shortcut",
                              L"Start with Windows", L"", L"Open log folder", L"Open-source licences", L"",
                              L"Quit Kestrove"};
    // An id of 0 marks the title and the separators, whose ids are not checked.
    const UINT ids[] = {0, 0, 105, 100, 101, 0, 102, 103, 0, 104};
    for (UINT i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menuText(menu, i), texts[i]);
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        // An item is a separator exactly when its expected text is empty.
        EXPECT_EQ((state & MF_SEPARATOR) != 0, texts[i][0] == L'\0');
        if (ids[i] != 0) {
            EXPECT_EQ(GetMenuItemID(menu, int(i)), ids[i]);
        }
        EXPECT_EQ(state & MF_CHECKED, 0u);
    }
    // The first line can't be chosen but isn't greyed.
    const UINT titleState = GetMenuState(menu, 0, MF_BYPOSITION);
    EXPECT_NE(titleState & MF_DISABLED, 0u);
    EXPECT_EQ(titleState & MF_GRAYED, 0u);
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYPOSITION) & (MF_DISABLED | MF_GRAYED), 0u);
    // With FALSE the call returns a command id rather than a position, so 105 is "Open Kestrove
    // settings".
    EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), 105u);

    // MIIM_BITMAP fetches only hbmpItem. The handle can be compared with a second call to
    // menuLogoBitmap because that function returns the same bitmap each time.
    MENUITEMINFOW logo{};
    logo.cbSize = sizeof(logo);
    logo.fMask = MIIM_BITMAP;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, TRUE, &logo));
    EXPECT_EQ(logo.hbmpItem, menuLogoBitmap());
    DestroyMenu(menu);
}

TEST(TrayMenuBuilt, FollowsPauseAndStartWithWindows)
{
    HMENU menu = buildTrayMenu(true, true);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menuText(menu, 3), L"Resume Shift shortcut");
    EXPECT_NE(GetMenuState(menu, 4, MF_BYPOSITION) & MF_CHECKED, 0u);
    DestroyMenu(menu);
}

TEST(TrayMenuBuilt, LogoIsTheMenuCheckSizePlusFour)
{
    HBITMAP bitmap = menuLogoBitmap();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(menuLogoBitmap(), bitmap) << "made once";
    BITMAP info{};
    ASSERT_TRUE(GetObjectW(bitmap, sizeof(info), &info));
    // If the check mark is 13 pixels high, the logo must be 17 by 17.
    const int n = GetSystemMetrics(SM_CYMENUCHECK) + 4;
    EXPECT_EQ(info.bmWidth, n);
    EXPECT_EQ(info.bmHeight, n);
    EXPECT_EQ(info.bmBitsPixel, 32);
}

TEST(TrayIcon, DataAndTipFollowThePauseFlag)
{
    // A hidden tool window with the default procedure gives the tray icon a real window handle.
    // mainWindow and appInstance are set before addTrayIcon, and the data's hWnd is then checked
    // against them.
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"Kestrove.TrayIconTest";
    RegisterClassW(&windowClass);
    mainWindow = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
    ASSERT_NE(mainWindow, nullptr);
    appInstance = windowClass.hInstance;

    // Paused at the time of adding, so the tip carries the paused suffix.
    settings().paused = true;
    EXPECT_TRUE(addTrayIcon());
    const NOTIFYICONDATAW& data = trayIconData();
    EXPECT_EQ(data.cbSize, 976u);
    EXPECT_EQ(data.hWnd, mainWindow);
    EXPECT_EQ(data.uID, 1u);
    EXPECT_EQ(data.uFlags, UINT(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(data.uCallbackMessage, UINT(WM_APP + 10));
    EXPECT_STREQ(data.szTip, L"Kestrove (Shift shortcut paused)");

    // Only the tip changes here; settings().paused is still true at this point.
    updateTrayTip(false);
    EXPECT_STREQ(trayIconData().szTip, L"Kestrove");
    // A new taskbar gets the icon with the tip as the settings have it now.
    settings().paused = false;
    // Removing and adding again rebuilds the tip from settings(), which are no longer paused.
    removeTrayIcon();
    EXPECT_TRUE(addTrayIcon());
    EXPECT_STREQ(trayIconData().szTip, L"Kestrove");
    removeTrayIcon();
    // The settings, the window and the global are reset so that later tests in this process start
    // from the defaults.
    settings() = Settings{};
    DestroyWindow(mainWindow);
    mainWindow = nullptr;
}

namespace {

struct FilterCall {
    HWND window;
    UINT message;
    DWORD action;
    bool withStruct;
};
std::vector<FilterCall> filterCalls;
// When set, the stub fails with ERROR_ACCESS_DENIED, which appears as "error 5" in the expected
// log line.
bool filterRefuses = false;

// Same signature as ChangeWindowMessageFilterEx, so it can be passed in its place. It records the
// call and never touches the window.
BOOL WINAPI recordFilterChange(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT extra)
{
    filterCalls.push_back({window, message, action, extra != nullptr});
    if (filterRefuses) SetLastError(ERROR_ACCESS_DENIED);
    return filterRefuses ? FALSE : TRUE;
}

} // namespace

// An elevated program hears a restarted Explorer and a second start that isn't elevated
// only when the message filter lets exactly those two messages in.
TEST(MainWindowMessageFilter, LetsInTheTaskbarAndTheSecondStartOnly)
{
    initLog();
    // The global is saved here and restored at the end, so other tests see their own value.
    const UINT saved = taskbarCreatedMessage;
    taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_NE(taskbarCreatedMessage, 0u);
    // A made-up handle is enough because the stub only records it.
    const HWND window = reinterpret_cast<HWND>(0x1234);
    filterCalls.clear();
    filterRefuses = false;
    letMessagesFromOtherProgramsIn(window, recordFilterChange);
    ASSERT_EQ(filterCalls.size(), 2u);
    EXPECT_EQ(filterCalls[0].message, taskbarCreatedMessage);
    EXPECT_EQ(filterCalls[1].message, 0x800Cu);
    for (const FilterCall& call : filterCalls) {
        EXPECT_EQ(call.window, window);
        EXPECT_EQ(call.action, DWORD(MSGFLT_ALLOW));
        EXPECT_FALSE(call.withStruct);
    }

    // Without a registered "TaskbarCreated" there is nothing to let in for it.
    taskbarCreatedMessage = 0;
    EXPECT_EQ(messagesFromOtherPrograms(), std::vector<UINT>{0x800C});

    // A refusal is logged and the start goes on.
    filterCalls.clear();
    filterRefuses = true;
    letMessagesFromOtherProgramsIn(window, recordFilterChange);
    // With taskbarCreatedMessage now 0, only one message is in the list, so one call is expected.
    EXPECT_EQ(filterCalls.size(), 1u);
    EXPECT_EQ(lastLogLine(), "warning: other programs can't reach the main window with message 0x800C (error 5)");
    taskbarCreatedMessage = saved;
}
