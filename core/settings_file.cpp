#include "core/settings_file.h"

#include <shlobj.h>
#include <windows.h>

#include <string>

#include "core/log.h"
#include "core/settings.h"
#include "core/utf8.h"
#include "core/win_handle.h"

namespace kestrove {
namespace {

bool fileExisted = false;

// The file is read with one call; anything beyond this is never looked at.
constexpr DWORD readLimit = 65535;

} // namespace

bool settingsFileExisted()
{
    return fileExisted;
}

std::wstring settingsPath()
{
    wchar_t base[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, base)))
        return {};
    const std::wstring folder = std::wstring(base) + L"\\Kestrove";
    // Usually there already; when it can't be made, opening the file fails instead.
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder + L"\\settings.ini";
}

void loadSettings()
{
    const std::wstring path = settingsPath();
    if (path.empty()) return;
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return;
    fileExisted = true;

    std::string bytes(readLimit, '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), readLimit, &read, nullptr)) read = 0;
    file.reset();
    bytes.resize(read);

    // A byte-order mark is kept: it spoils a "paused" line that follows it directly.
    settings() = parseSettings(fromUtf8(bytes));
    logLine(L"settings loaded");
}

void saveSettings()
{
    const std::wstring path = settingsPath();
    if (path.empty()) return;
    const std::string bytes = toUtf8(serializeSettings(settings()));

    // Written beside the file and moved over it, so a failed write never leaves a
    // half-written settings.ini behind.
    const std::wstring temporary = path + L".tmp";
    UniqueHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    if (!file) return;
    fileExisted = true;

    DWORD written = 0;
    const auto length = static_cast<DWORD>(bytes.size());
    const bool complete = WriteFile(file.get(), bytes.data(), length, &written, nullptr) && written == length;
    file.reset();
    if (complete) MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

} // namespace kestrove
