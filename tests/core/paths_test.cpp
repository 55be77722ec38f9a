#include "core/failure.h"
#include "core/paths.h"

#include <gtest/gtest.h>

using namespace kestrove;

TEST(WindowsFailure, SentencesForCodes)
{
    const std::wstring notFound = L"Windows couldn't find or create the file. It may have moved, or "
                                  L"Controlled folder access may be blocking Kestrove.";
    const std::wstring inUse = L"The file is in use by another program.";
    const std::wstring diskFull = L"There isn't enough free disk space.";
    struct Case { uint32_t code; std::wstring message; };
    // Codes with one cause share one sentence: 2 and 3, 32 and 33, 39 and 112. Unmapped codes such
    // as 183, 0 and 0x80070005 print as unsigned decimals.
    const Case cases[] = {
        {2, notFound},
        {3, notFound},
        {5, L"Windows denied access. Check the folder's permissions, or allow Kestrove in Controlled "
            L"folder access."},
        {19, L"The drive is write-protected."},
        {32, inUse},
        {33, inUse},
        {39, diskFull},
        {112, diskFull},
        {183, L"Windows error 183."},
        {0, L"Windows error 0."},
        {0x80070005u, L"Windows error 2147942405."},
    };
    for (const auto& c : cases) EXPECT_EQ(windowsFailure(c.code).message, c.message) << c.code;
}

TEST(Paths, LongPath)
{
    struct Case { const wchar_t* in; const wchar_t* out; };
    const Case cases[] = {
        {L"\\\\?\\C:\\a.png", L"\\\\?\\C:\\a.png"},
        {L"\\\\?\\UNC\\server\\share\\a.png", L"\\\\?\\UNC\\server\\share\\a.png"},
        {L"\\\\.\\pipe\\x", L"\\\\?\\UNC\\.\\pipe\\x"},
        {L"\\\\server\\share\\a.png", L"\\\\?\\UNC\\server\\share\\a.png"},
        {L"C:\\a.png", L"\\\\?\\C:\\a.png"},
        {L"1:\\a.png", L"\\\\?\\1:\\a.png"}, // the drive letter itself is not tested
        {L"C:/a.png", L"C:/a.png"},
        {L"C:a.png", L"C:a.png"},
        {L"a.png", L"a.png"},
        {L"C:", L"C:"},
        {L"", L""},
    };
    for (const auto& c : cases) EXPECT_EQ(longPath(c.in), c.out) << c.in;
}

TEST(Paths, FileNameAndFolder)
{
    // A trailing separator gives an empty name. folderOf keeps its separator, and a bare name has
    // an empty folder.
    EXPECT_EQ(fileNameOf(L"C:\\dir\\"), L"");
    EXPECT_EQ(fileNameOf(L"name.txt"), L"name.txt");
    EXPECT_EQ(fileNameOf(L"C:\\a/b.png"), L"b.png");
    EXPECT_EQ(folderOf(L"C:\\a/b.png"), L"C:\\a/");
    EXPECT_EQ(folderOf(L"b.png"), L"");
}

TEST(Paths, SizeText)
{
    struct Case { uint64_t bytes; const wchar_t* text; };
    // Below 1,024 bytes the count is exact. Below 1,024,000 it shows whole KB rounded half up, so
    // 1,535 gives 1 and 1,536 gives 2. From there it shows MB with one decimal: 1,101,004 /
    // 1,048,576 is just under 1.05 and still shows 1.0.
    const Case cases[] = {
        {0, L"0 B"},           {1023, L"1023 B"},        {1024, L"1 KB"},
        {1535, L"1 KB"},       {1536, L"2 KB"},          {1023999, L"1000 KB"},
        {1024000, L"1.0 MB"},  {1048576, L"1.0 MB"},     {1101004, L"1.0 MB"}, {1101005, L"1.1 MB"},
        {536870912, L"512.0 MB"}, {10737418240ull, L"10240.0 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(sizeText(c.bytes), c.text) << c.bytes;
}
