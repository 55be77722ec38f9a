#include "core/ffmpeg_process.h"

#include <optional>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/output_files.h"
#include "core/win_handle.h"

namespace kestrove {
namespace {

constexpr DWORD stopGraceMs = 5000;
constexpr DWORD maxErrorBytes = 4095;

// The handle is inherited by the child as its standard output and error.
UniqueHandle createErrorFile(const std::wstring& path)
{
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    return UniqueHandle(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr));
}

// The one handle a child may inherit. CreateProcessW with inheritance on would otherwise
// hand the child every inheritable handle of the process, among them the error-output files
// of conversions starting at the same time on other threads, which could then not be
// deleted until this child ends.
class InheritOnly {
public:
    explicit InheritOnly(HANDLE handle) : handle_(handle)
    {
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        buffer_.resize(size);
        auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(buffer_.data());
        if (!InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
        list_ = list;
        if (!UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handle_, sizeof handle_,
                                       nullptr, nullptr))
            release();
    }
    ~InheritOnly() { release(); }
    InheritOnly(const InheritOnly&) = delete;
    InheritOnly& operator=(const InheritOnly&) = delete;

    LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

private:
    void release()
    {
        if (list_) DeleteProcThreadAttributeList(list_);
        list_ = nullptr;
    }

    HANDLE handle_;
    std::vector<char> buffer_;
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

std::wstring readErrorText(const std::wstring& path)
{
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (!file) return L"";
    char bytes[maxErrorBytes];
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes, maxErrorBytes, &read, nullptr) || read == 0) return L"";
    const int units = MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(read), nullptr, 0);
    if (units <= 0) return L"";
    std::wstring text(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, bytes, static_cast<int>(read), text.data(), units);
    return text;
}

} // namespace

ConverterRun runConverter(const std::wstring& converter, const std::wstring& commandLine,
                          const std::wstring& errorPath, DWORD waitMs)
{
    PROCESS_INFORMATION process{};
    DWORD startError = 0;
    {
        // Without the file the child simply runs with no output handles.
        UniqueHandle errorFile = createErrorFile(errorPath);
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup.StartupInfo;
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdOutput = errorFile.get();
        startup.StartupInfo.hStdError = errorFile.get();
        DWORD flags = CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS;
        std::optional<InheritOnly> inherit;
        if (errorFile) {
            inherit.emplace(errorFile.get());
            if (inherit->list()) {
                startup.lpAttributeList = inherit->list();
                startup.StartupInfo.cb = sizeof startup;
                flags |= EXTENDED_STARTUPINFO_PRESENT;
            }
        }
        std::vector<wchar_t> writable(commandLine.begin(), commandLine.end());
        writable.push_back(L'\0');
        if (!CreateProcessW(converter.c_str(), writable.data(), nullptr, nullptr, errorFile ? TRUE : FALSE,
                            flags, nullptr, nullptr, &startup.StartupInfo, &process))
            startError = GetLastError(); // before any other call can change it
    }
    if (startError != 0 || process.hProcess == nullptr) {
        DeleteFileW(errorPath.c_str());
        throw Failure{L"Kestrove couldn't start its audio converter (Windows error " + std::to_wstring(startError) +
                      L")."};
    }
    UniqueHandle processHandle(process.hProcess);
    UniqueHandle threadHandle(process.hThread);

    ConverterRun run;
    if (WaitForSingleObject(processHandle.get(), waitMs) != WAIT_OBJECT_0) {
        // Never leave the child running past the limit.
        run.timedOut = true;
        TerminateProcess(processHandle.get(), 1);
        GetExitCodeProcess(processHandle.get(), &run.exitCode);
        WaitForSingleObject(processHandle.get(), stopGraceMs);
    } else if (!GetExitCodeProcess(processHandle.get(), &run.exitCode)) {
        run.exitCode = 1;
    }
    threadHandle.reset();
    processHandle.reset();

    run.errorText = readErrorText(errorPath);
    // Something of the child's (Wine's console host, an antivirus scan) may still hold
    // the file for a moment after the child has ended.
    deleteWithRetries(errorPath);
    return run;
}

} // namespace kestrove
