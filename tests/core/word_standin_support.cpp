/*
 * Runs the programs the conversion tests need and reads back what the WordStandin server recorded.
 * WordStandin clears and refills a configuration key under HKEY_CURRENT_USER, registers the
 * executable with /regserver, and unregisters it in its destructor; calls and processes parse the
 * log file named in that key. run starts a command line, can capture its standard output through a
 * pipe, and returns its exit code. workingFolders lists the Kestrove- folders left in the
 * temporary folder.
 */
#include "word_standin_support.h"

#include <windows.h>

#include <cwchar>
#include <regex>
#include <stdexcept>

#include "core/utf8.h"

namespace kestrove::testing {
namespace {

constexpr const wchar_t* configKey = L"Software\\Kestrove tests\\Word stand-in";

// Taking command by value gives CreateProcessW the writable buffer it requires. Throws
// std::runtime_error when the pipe or the process cannot be created; with a null output the child
// starts with no redirection and inherits no handles.
uint32_t run(std::wstring command, std::string* output)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (output && !CreatePipe(&readEnd, &writeEnd, &inherit, 0)) throw std::runtime_error("no pipe");
    // Only the write end is inherited, so the child cannot hold the read end open.
    if (readEnd) SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (output) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, output != nullptr, 0, nullptr, nullptr, &startup,
                        &process))
        throw std::runtime_error("cannot start " + toUtf8(command));
    // Closing the parent's copy of the write end lets ReadFile report end of file once the child
    // exits; without it the read loop would never end.
    if (writeEnd) CloseHandle(writeEnd);
    if (output) {
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) output->append(buffer, read);
        CloseHandle(readEnd);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

std::wstring standinExe() { return windowsPath(KESTROVE_WORD_STANDIN); }

std::vector<std::pair<std::wstring, std::wstring>> records(const std::wstring& log)
{
    std::vector<std::pair<std::wstring, std::wstring>> lines;
    if (!exists(log)) return lines;
    const std::vector<uint8_t> bytes = readFile(log);
    const std::wstring text = fromUtf8(std::string(bytes.begin(), bytes.end()));
    // Matches a BSTR argument up to its Kestrove-<pid>-<number> folder, so
    // BSTR:C:\T\Kestrove-12-34\converted.pdf becomes BSTR:<work>\converted.pdf and the expected
    // calls don't depend on the process or the path.
    const std::wregex working(LR"(BSTR:[^=]*\\Kestrove-\d+-\d+\\)");
    size_t start = 0;
    // A final newline ends the loop without adding an empty record.
    while (start < text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos) end = text.size();
        const std::wstring line = text.substr(start, end - start);
        const size_t tab = line.find(L'\t');
        // Text before the first tab is the process and the rest is the call; a line with no tab
        // gives the whole line to both, since npos + 1 wraps to 0.
        lines.emplace_back(line.substr(0, tab), std::regex_replace(line.substr(tab + 1), working, L"BSTR:<work>\\"));
        start = end + 1;
    }
    return lines;
}

} // namespace

std::wstring windowsPath(const char* unixPath)
{
    std::wstring path = L"Z:" + fromUtf8(unixPath);
    for (wchar_t& c : path)
        if (c == L'/') c = L'\\';
    return path;
}

// folder_ is declared before log_, so the temporary folder exists when the log path is taken from
// it.
WordStandin::WordStandin() : log_(folder_.file(L"calls.log"))
{
    // Deleting the key first drops any values left by an earlier instance before the log path is
    // written.
    RegDeleteTreeW(HKEY_CURRENT_USER, configKey);
    set(L"Log", log_);
    if (run(L"\"" + standinExe() + L"\" /regserver", nullptr) != 0) throw std::runtime_error("registration failed");
}

WordStandin::~WordStandin()
{
    unregisterWordStandin();
    RegDeleteTreeW(HKEY_CURRENT_USER, configKey);
}

void WordStandin::set(const wchar_t* name, uint32_t value)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, configKey, name, REG_DWORD, &value, sizeof value);
}

void WordStandin::set(const wchar_t* name, const std::wstring& value)
{
    // The size counts the terminating null, as REG_SZ data expects.
    RegSetKeyValueW(HKEY_CURRENT_USER, configKey, name, REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::vector<std::wstring> WordStandin::calls() const
{
    std::vector<std::wstring> result;
    for (const auto& [process, call] : records(log_)) result.push_back(call);
    return result;
}

std::vector<std::wstring> WordStandin::processes() const
{
    std::vector<std::wstring> result;
    for (const auto& [process, call] : records(log_)) result.push_back(process);
    return result;
}

void unregisterWordStandin() { run(L"\"" + standinExe() + L"\" /unregserver", nullptr); }

ToolRun runConvertTool(const std::wstring& source, const std::wstring& format)
{
    ToolRun result;
    result.exitCode = run(L"\"" + windowsPath(KESTROVE_CONVERT_TOOL) + L"\" \"" + source + L"\" " + format, &result.output);
    // The tool prints in text mode: lines end in CR LF.
    std::erase(result.output, '\r');
    return result;
}

std::vector<std::wstring> workingFolders()
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    std::vector<std::wstring> found;
    WIN32_FIND_DATAW data;
    // GetTempPathW returns a path ending in a backslash, so the pattern is appended directly; only
    // the names are collected, not full paths.
    HANDLE search = FindFirstFileW((std::wstring(temp) + L"Kestrove-*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return found;
    // The search ignores case; the working folders' names don't.
    do {
        if (wcsncmp(data.cFileName, L"Kestrove-", 9) == 0) found.push_back(data.cFileName);
    } while (FindNextFileW(search, &data));
    FindClose(search);
    return found;
}

} // namespace kestrove::testing
