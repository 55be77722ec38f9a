#include "core/settings_file.h"

#include <shlobj.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/settings.h"
#include "core/settings_test_text.h"
#include "core/win_handle.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

// These tests use the real settings folder of the test prefix. The existed flag can't be
// cleared, so the test that needs it still false comes first and the order matters.

namespace {

std::wstring settingsFolder()
{
    wchar_t base[MAX_PATH];
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base))) return {};
    return std::wstring(base) + L"\\Kestrove";
}

std::wstring settingsFile() { return settingsFolder() + L"\\settings.ini"; }
std::wstring temporaryFile() { return settingsFolder() + L"\\settings.ini.tmp"; }

std::vector<std::wstring> namesInFolder()
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((settingsFolder() + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring name = found.cFileName;
        if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

std::string fileText(const std::wstring& path)
{
    const std::vector<uint8_t> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// Under Wine the test runs as the Unix user that owns the prefix, often root, for whom
// no folder refuses a new file and no disk is full. Wine lets a Windows program run a
// Unix command and wait for it; with it the tests give the settings folder states that
// Windows calls can't make here. Elsewhere these functions are missing.
class Unix {
public:
    static bool available() { return spawn() && unixName(); }

    // The exit code of the command, -1 when it couldn't run.
    static long run(std::vector<std::string> arguments)
    {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        return spawn() ? spawn()(argv.data(), 1) : -1;
    }

    static std::string path(const std::wstring& windowsPath)
    {
        char* name = unixName() ? unixName()(windowsPath.c_str()) : nullptr;
        if (!name) return {};
        std::string result = name;
        HeapFree(GetProcessHeap(), 0, name);
        return result;
    }

private:
    using Spawn = long(__cdecl*)(char* const* argv, int wait);
    using UnixName = char*(__cdecl*)(const wchar_t* path);

    static Spawn spawn()
    {
        return reinterpret_cast<Spawn>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "__wine_unix_spawnvp")));
    }
    static UnixName unixName()
    {
        return reinterpret_cast<UnixName>(
            reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    }
};

// The settings folder made immutable for its lifetime: not even root may add a file.
class LockedFolder {
public:
    LockedFolder() { locked_ = Unix::run({"/usr/bin/chattr", "+i", Unix::path(settingsFolder())}) == 0; }
    ~LockedFolder() { unlock(); }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool locked() const { return locked_; }
    static void unlock() { Unix::run({"/usr/bin/chattr", "-i", Unix::path(settingsFolder())}); }

private:
    bool locked_ = false;
};

size_t countInLog(const std::string& text)
{
    const std::wstring log = logFolder() + L"\\kestrove.log";
    if (!exists(log)) return 0;
    const std::string content = fileText(log);
    size_t count = 0;
    for (size_t at = content.find(text); at != std::string::npos; at = content.find(text, at + 1)) ++count;
    return count;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { clean(); }
    void TearDown() override { clean(); }

    static void clean()
    {
        if (Unix::available()) {
            LockedFolder::unlock();
            // The temporary file may be a link a test made; Windows calls can't remove it.
            Unix::run({"/bin/rm", "-f", Unix::path(temporaryFile())});
        }
        ASSERT_FALSE(settingsPath().empty());
        DeleteFileW(settingsFile().c_str());
        DeleteFileW(temporaryFile().c_str());
        RemoveDirectoryW(temporaryFile().c_str());
        ASSERT_EQ(namesInFolder(), std::vector<std::wstring>{});
        settings() = Settings{};
    }
};

} // namespace

TEST_F(SettingsFile, NothingReadOrWrittenKeepsTheFirstRun)
{
    EXPECT_EQ(settingsPath(), settingsFolder() + L"\\settings.ini");
    ASSERT_FALSE(settingsFileExisted());

    settings().paused = true;
    settings().tiles[L"png"] = {{{Format::gif, false, 0}, false}};
    const std::wstring before = describe(settings());

    // No file: the record stays as it is.
    loadSettings();
    EXPECT_EQ(describe(settings()), before);
    EXPECT_FALSE(settingsFileExisted());

    // A file that can't be opened counts as none.
    writeFile(settingsFile(), std::string("paused=0\n"));
    {
        UniqueHandle held(CreateFileW(settingsFile().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(held);
        loadSettings();
    }
    EXPECT_EQ(describe(settings()), before);
    EXPECT_FALSE(settingsFileExisted());
    DeleteFileW(settingsFile().c_str());

    // A folder in the way of the temporary file: nothing is written.
    ASSERT_TRUE(CreateDirectoryW(temporaryFile().c_str(), nullptr));
    saveSettings();
    EXPECT_EQ(namesInFolder(), std::vector<std::wstring>{L"settings.ini.tmp"});
    EXPECT_FALSE(settingsFileExisted());
    RemoveDirectoryW(temporaryFile().c_str());

    if (Unix::available()) {
        LockedFolder folder;
        if (folder.locked()) {
            saveSettings();
            EXPECT_EQ(namesInFolder(), std::vector<std::wstring>{});
            EXPECT_FALSE(settingsFileExisted());
        } else {
            ADD_FAILURE() << "chattr could not make the settings folder read-only";
        }
    }

    saveSettings();
    EXPECT_TRUE(settingsFileExisted());
    EXPECT_EQ(namesInFolder(), std::vector<std::wstring>{L"settings.ini"});
    EXPECT_EQ(fileText(settingsFile()), "# Kestrove settings\npaused=1\ntiles.png=-gif\n");
}

TEST_F(SettingsFile, HandEditedFileIsReadAndUnknownEntriesSurviveASave)
{
    initLog();
    const size_t loadedBefore = countInLog("  settings loaded\r\n");
    writeFile(settingsFile(), std::string("\xEF\xBB\xBF# Kestrove settings\r\n"
                                          "paused=1 \r\n"
                                          "\ttiles.png=bmp\r\n"
                                          "tiles.png=gif\r\n"
                                          "tiles.png=gif,-jpeg,PNG\r\n"
                                          "\r\n"
                                          "tiles.banana=webp\r\n"
                                          "colour=blue\r\n"
                                          "tiles.\xFF=ico\r\n" // not UTF-8: read as U+FFFD
                                          "tiles.\xC3\xA9t\xC3\xA9=-resize50"));
    settings().tiles[L"zzz"] = {{{Format::gif, false, 0}, true}};
    settings().welcomeText = L"changed";

    loadSettings();
    EXPECT_TRUE(settingsFileExisted());
    EXPECT_EQ(describe(settings()), L"paused; [banana] WebP; [png] GIF, -JPG; [\u00E9t\u00E9] -? 50 %; [\uFFFD] ICO");
    EXPECT_EQ(settings().welcomeText, L"Welcome to Kestrove, a file converter software developed by Ruvi.");
    EXPECT_EQ(countInLog("  settings loaded\r\n"), loadedBefore + 1);

    settings().paused = false;
    saveSettings();
    EXPECT_EQ(fileText(settingsFile()), "# Kestrove settings\n"
                                        "paused=0\n"
                                        "tiles.banana=webp\n"
                                        "tiles.png=gif,-jpg\n"
                                        "tiles.\xC3\xA9t\xC3\xA9=-resize50\n"
                                        "tiles.\xEF\xBF\xBD=ico\n");
}

TEST_F(SettingsFile, OnlyTheFirst65535BytesCount)
{
    // The tile line straddles the limit: only "tiles.png=gif,bm" is read, so one more
    // byte would add a BMP tile; the pause line after the limit is never seen.
    const std::string cut = "tiles.png=gif,bm";
    std::string text = "paused=1\n#";
    text += std::string(65535 - cut.size() - text.size() - 1, 'x') + "\n";
    text += cut + "p,ico\npaused=0\ntiles.jpg=png\n";
    ASSERT_EQ(text.find(cut), 65535 - cut.size());
    writeFile(settingsFile(), text);

    loadSettings();
    EXPECT_EQ(describe(settings()), L"paused; [png] GIF");
}

TEST_F(SettingsFile, FailedWriteLeavesSettingsUntouched)
{
    if (!Unix::available()) GTEST_SKIP() << "needs Wine to point the temporary file at a full disk";
    const std::string old = "# Kestrove settings\npaused=1\n";
    writeFile(settingsFile(), old);
    // Every write through this name fails as on a full disk.
    ASSERT_EQ(Unix::run({"/bin/ln", "-s", "/dev/full", Unix::path(temporaryFile())}), 0);

    settings().paused = false;
    saveSettings();
    EXPECT_EQ(fileText(settingsFile()), old);
    EXPECT_EQ(Unix::run({"/usr/bin/test", "-L", Unix::path(temporaryFile())}), 0) << "the temporary file stays";
    EXPECT_TRUE(settingsFileExisted());

    // A stale temporary file is replaced by the next save, which goes through.
    Unix::run({"/bin/rm", "-f", Unix::path(temporaryFile())});
    writeFile(temporaryFile(), std::string(100, 'x'));
    saveSettings();
    EXPECT_EQ(fileText(settingsFile()), "# Kestrove settings\npaused=0\n");
    EXPECT_EQ(namesInFolder(), std::vector<std::wstring>{L"settings.ini"});
}
