// What counts as one supported dragged file.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/picker/overlay.h"
#include "core/paths.h"
#include "file_drop.h"
#include "support/temp_folder.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// Members are initialised in declaration order, so folder must stay above photo and notes, whose
// paths are built from it.
class SingleFilePath : public ::testing::Test {
protected:
    TempFolder folder;
    std::wstring photo = folder.file(L"photo.png");
    std::wstring notes = folder.file(L"notes.txt");

    // Each entry made here serves one case below; vanished.png is never created, so it stands for
    // a file that is gone.
    void SetUp() override
    {
        writeFile(photo, std::string("not really a picture: only the kind and existence count here"));
        writeFile(notes, std::string("text"));
        CreateDirectoryW(folder.file(L"album.png").c_str(), nullptr); // a folder named like a picture
        writeFile(folder.file(L"archive.xyz"), std::string("?"));
        writeFile(folder.file(L"noextension"), std::string("?"));
    }
};

} // namespace

TEST_F(SingleFilePath, ExactlyOneExistingFileOfAKnownKind)
{
    struct Case {
        const char* name;
        std::vector<std::wstring> paths;
        std::wstring expected;
    };
    // PHOTO.PNG reaches the same file on a case-insensitive file system, and the expected result
    // keeps the spelling it was given.
    const Case cases[] = {
        {"one picture", {photo}, photo},
        {"one text file", {notes}, notes},
        {"upper-case extension", {folder.file(L"PHOTO.PNG")}, folder.file(L"PHOTO.PNG")}, // same file, any case
        {"two files", {photo, notes}, L""},
        {"the same file twice", {photo, photo}, L""},
        {"no file", {}, L""},
        {"a folder", {folder.file(L"album.png")}, L""},
        {"unknown extension", {folder.file(L"archive.xyz")}, L""},
        {"no extension", {folder.file(L"noextension")}, L""},
        {"a file that is gone", {folder.file(L"vanished.png")}, L""},
    };
    for (const Case& c : cases) {
        FileDrop data(c.paths);
        EXPECT_EQ(singleFilePath(&data), c.expected) << c.name;
        // Every call, rejected inputs included, is expected to take the drop's medium exactly
        // once.
        EXPECT_EQ(data.mediaHandedOut, 1) << c.name;
    }
}

TEST_F(SingleFilePath, NoDataOrNoFileListGivesNothing)
{
    // A null data object gives an empty path rather than failing.
    EXPECT_EQ(singleFilePath(nullptr), L"");
    FileDrop textOnly({photo}, false);
    EXPECT_EQ(singleFilePath(&textOnly), L"");
}

TEST_F(SingleFilePath, APathBeyondMaxPathKeepsTheFormItCameIn)
{
    std::wstring deep = folder.path();
    // Each pass adds 61 characters, a backslash and 60 d's, until the folder path is at least 300
    // long; a 40-character start needs five passes and ends at 345.
    while (deep.size() < 300) {
        deep += L"\\" + std::wstring(60, L'd');
        // Each level is created through its longPath form.
        ASSERT_TRUE(CreateDirectoryW(longPath(deep).c_str(), nullptr));
    }
    const std::wstring file = deep + L"\\song.flac";
    writeFile(file, std::string("fLaC"));
    ASSERT_GT(file.size(), static_cast<size_t>(MAX_PATH));
    FileDrop data({file});
    // The result is the input unchanged: a plain path over MAX_PATH stays plain, and the longPath
    // form comes back in that form.
    EXPECT_EQ(singleFilePath(&data), file);
    FileDrop asLong({longPath(file)});
    EXPECT_EQ(singleFilePath(&asLong), longPath(file));
}
