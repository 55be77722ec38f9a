/*
 * Gives each test its own folder under the temporary path and deletes that folder, with everything
 * inside it, when the TempFolder is destroyed. The folder name is built from the process id, the
 * tick count and a per-process counter. The free helpers write, read and test files anywhere, and
 * every path goes through longPath first. Setup errors surface as std::runtime_error, while
 * removal ignores failures.
 */
#include "support/temp_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "core/paths.h"

namespace kestrove::testing {
namespace {

void removeTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(longPath(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            // Skips the entries for the folder itself and its parent, which would otherwise
            // recurse without end.
            if (name == L"." || name == L"..") continue;
            std::wstring child = folder + L"\\" + name;
            // Clears attributes such as read-only first, because DeleteFileW fails on a read-only
            // file.
            SetFileAttributesW(longPath(child).c_str(), FILE_ATTRIBUTE_NORMAL);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(child);
            else
                DeleteFileW(longPath(child).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Runs after the contents are gone, since only an empty folder can be removed. A failure here
    // is ignored.
    RemoveDirectoryW(longPath(folder).c_str());
}

} // namespace

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // The counter separates two folders made by one process within the same tick.
    path_ = std::wstring(base) + L"kestrove-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(++counter);
    // Also fails when the name already exists.
    if (!CreateDirectoryW(path_.c_str(), nullptr)) throw std::runtime_error("cannot create a test folder");
}

TempFolder::~TempFolder() { removeTree(path_); }

std::vector<std::wstring> TempFolder::names() const
{
    std::vector<std::wstring> result;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(longPath(path_ + L"\\*").c_str(), &found);
    // A folder that can't be searched yields an empty list.
    if (search == INVALID_HANDLE_VALUE) return result;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") result.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(result.begin(), result.end());
    return result;
}

void writeFile(const std::wstring& path, const std::vector<uint8_t>& bytes)
{
    HANDLE file = CreateFileW(longPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write a test file");
    DWORD written = 0;
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok) throw std::runtime_error("cannot write a test file");
}

void writeFile(const std::wstring& path, const std::string& bytes)
{
    writeFile(path, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> readFile(const std::wstring& path)
{
    // Sharing both read and write lets this read a file that another handle still has open.
    HANDLE file = CreateFileW(longPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot read a test file");
    LARGE_INTEGER size;
    GetFileSizeEx(file, &size);
    std::vector<uint8_t> bytes(size_t(size.QuadPart));
    DWORD read = 0;
    // An empty file skips ReadFile and returns an empty vector.
    if (!bytes.empty()) ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    CloseHandle(file);
    return bytes;
}

bool exists(const std::wstring& path)
{
    return GetFileAttributesW(longPath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

} // namespace kestrove::testing
