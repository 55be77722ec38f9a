/*
 * Runs the built kestrove.exe as a child process and observes it from outside. TrayProgram owns
 * the process and thread handles from CreateProcessW; launch must succeed before anything else is
 * asked of it. It finds the program's hidden main window by class name and owning process id each
 * time it posts a message. Free helpers find the log and settings files under the user's shell
 * folders, read them, search visible top-level windows through EnumWindows, read child text across
 * processes and send key presses. Waiting is done by waitUntil, which polls a condition every 50
 * ms.
 */
#include "tray_program.h"

#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/utf8.h"

namespace kestrove::testing {
namespace {

std::wstring knownFolder(int csidl)
{
    wchar_t path[MAX_PATH] = {};
    // CSIDL_FLAG_CREATE creates the folder when it does not exist yet.
    SHGetFolderPathW(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

struct WindowSearch {
    const wchar_t* className;
    const wchar_t* title;
    DWORD processId;
    HWND found;
};

// EnumWindows keeps calling while this returns TRUE; FALSE stops at the first match. A null class
// or title, or a process id of 0, means that filter is skipped. The class is compared without
// regard to case; the title only needs to contain the text.
BOOL CALLBACK matchWindow(HWND window, LPARAM context)
{
    auto* search = reinterpret_cast<WindowSearch*>(context);
    if (!IsWindowVisible(window)) return TRUE;
    wchar_t text[256] = {};
    GetClassNameW(window, text, 256);
    if (search->className && lstrcmpiW(text, search->className) != 0) return TRUE;
    if (search->title) {
        GetWindowTextW(window, text, 256);
        if (wcsstr(text, search->title) == nullptr) return TRUE;
    }
    if (search->processId) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search->processId) return TRUE;
    }
    search->found = window;
    return FALSE;
}

} // namespace

std::wstring programPath()
{
    // A path such as "/build/kestrove.exe" becomes "Z:\build\kestrove.exe".
    std::wstring path = L"Z:" + fromUtf8(KESTROVE_PROGRAM);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

std::wstring logPath() { return knownFolder(CSIDL_LOCAL_APPDATA) + L"\\Kestrove\\kestrove.log"; }
std::wstring settingsFilePath() { return knownFolder(CSIDL_APPDATA) + L"\\Kestrove\\settings.ini"; }

std::string readText(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Only the low 32 bits of the size are used. A missing file counts as 0, so logSince then returns
// the whole log.
size_t fileSize(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return data.nFileSizeLow;
}

std::string logSince(size_t offset)
{
    const std::string text = readText(logPath());
    // An offset at or past the end, for example after the log shrank, gives an empty string.
    return offset < text.size() ? text.substr(offset) : std::string();
}

TrayProgram::~TrayProgram()
{
    // hProcess is set only after a successful launch. A program that is still running is ended
    // with code 99 and given up to 5 s to go before both handles are closed.
    if (info_.hProcess) {
        if (running()) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, 5000);
        }
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }
}

bool TrayProgram::launch()
{
    std::wstring command = L"\"" + programPath() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &info_) != FALSE;
}

bool TrayProgram::start()
{
    if (!launch()) return false;
    // The wait also ends early if the process exits before its window appears; start then returns
    // false.
    if (!waitUntil(15000, [&] { return mainWindow() != nullptr || !running(); })) return false;
    // WaitForInputIdle returns 0 once the program waits for input.
    return mainWindow() != nullptr && WaitForInputIdle(info_.hProcess, 15000) == 0;
}

int TrayProgram::waitForExit(DWORD milliseconds)
{
    // -1 on a time-out and also when the wait itself fails.
    if (WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(info_.hProcess, &code);
    return int(code);
}

int TrayProgram::quit()
{
    post(WM_CLOSE, 0, 0);
    return waitForExit(15000);
}

bool TrayProgram::running() const
{
    // A zero time-out only tests the handle: WAIT_TIMEOUT means the process has not ended.
    return info_.hProcess && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

HWND TrayProgram::mainWindow() const
{
    // Hidden, so FindWindow rather than the visible-window search.
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"Kestrove.Main", nullptr)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // The owner check skips windows of the same class that belong to another process, such as
        // another instance.
        if (owner == info_.dwProcessId) return window;
    }
    return nullptr;
}

void TrayProgram::post(UINT message, WPARAM wParam, LPARAM lParam) const
{
    PostMessageW(mainWindow(), message, wParam, lParam);
}

void TrayProgram::postTrayCallback(UINT mouseCode) const
{
    // A wParam of 1 and WM_APP + 10 match the icon id and callback message the tray icon
    // registers; lParam carries the mouse code.
    post(WM_APP + 10, 1, mouseCode);
}

HWND waitForWindow(const wchar_t* className, const wchar_t* title, DWORD processId, DWORD milliseconds)
{
    WindowSearch search{className, title, processId, nullptr};
    waitUntil(milliseconds, [&] {
        // Cleared before each round because matchWindow only writes found on a match. When time
        // runs out, the result is null.
        search.found = nullptr;
        EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

std::wstring childText(HWND parent, const wchar_t* className)
{
    // A message box has an icon before its text, both of the same class.
    HWND child = nullptr;
    while ((child = FindWindowExW(parent, child, className, nullptr)) != nullptr) {
        wchar_t text[512] = {};
        // WM_GETTEXT is carried across processes; GetWindowText is not.
        SendMessageW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text));
        if (text[0] != L'\0') return text;
    }
    return {};
}

void pressKeys(const std::vector<WORD>& keys)
{
    for (WORD key : keys) {
        INPUT input[2] = {};
        input[0].type = INPUT_KEYBOARD;
        input[0].ki.wVk = key;
        // Each key goes down and up in a single SendInput call, and keys are spaced 80 ms apart.
        input[1] = input[0];
        input[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof(INPUT));
        Sleep(80);
    }
}

} // namespace kestrove::testing
