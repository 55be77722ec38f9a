/*
 * Tests outputCandidate, which builds a candidate path from the source path, a suffix, the new
 * extension and a number, and reads or writes no files. The stem is the name up to its last dot,
 * but a name whose only dot comes first keeps it whole. The folder part is kept with whichever
 * slash it used.
 */
#include "core/output_names.h"

#include <gtest/gtest.h>

using namespace kestrove;

TEST(OutputNames, StemSuffixNumberAndExtension)
{
    struct Case { const wchar_t* source; const wchar_t* suffix; const wchar_t* ext; int n; const wchar_t* out; };
    const Case cases[] = {
        {L"C:\\p\\photo.png", L"", L".jpg", 1, L"C:\\p\\photo.jpg"},
        {L"C:\\p\\photo.png", L"", L".jpg", 2, L"C:\\p\\photo (2).jpg"},
        {L"C:\\p\\photo.png", L"", L".jpg", 10000, L"C:\\p\\photo (10000).jpg"},
        {L"C:\\p\\photo.png", L" 50%", L".png", 1, L"C:\\p\\photo 50%.png"},
        {L"C:\\p\\photo.jpg", L" compressed", L".jpg", 1, L"C:\\p\\photo compressed.jpg"},
        {L"C:\\p\\photo.final.png", L"", L".webp", 1, L"C:\\p\\photo.final.webp"},
        {L"C:\\p\\.profile", L"", L".png", 1, L"C:\\p\\.profile.png"},
        {L"C:\\p\\noext", L"", L".png", 1, L"C:\\p\\noext.png"},
        {L"C:/p/x.tif", L"", L".bmp", 3, L"C:/p/x (3).bmp"},
        {L"x.png", L"", L".gif", 1, L"x.gif"},
    };
    // An n of 1 adds no number, and any other n adds " (n)" after the suffix.
    for (const auto& c : cases) EXPECT_EQ(outputCandidate(c.source, c.suffix, c.ext, c.n), c.out) << c.out;
}

TEST(OutputNames, NameIsCutTo255Units)
{
    const std::wstring folder = L"C:\\p\\";
    const std::wstring stem(300, L'a');
    // Only the name after the folder is limited to 255 units: 255 - 4 for .jpg leaves 251 letters.
    std::wstring first = outputCandidate(folder + stem + L".png", L"", L".jpg", 1);
    EXPECT_EQ(first, folder + std::wstring(251, L'a') + L".jpg");
    std::wstring second = outputCandidate(folder + stem + L".png", L"", L".jpg", 2);
    EXPECT_EQ(second, folder + std::wstring(247, L'a') + L" (2).jpg"); // four units more

    // The suffix is cut together with the stem; extension and number never are.
    std::wstring compressed = outputCandidate(folder + std::wstring(250, L'b') + L".jpg", L" compressed", L".jpg", 1);
    EXPECT_EQ(compressed, folder + std::wstring(250, L'b') + L" .jpg");
    EXPECT_EQ(compressed.size() - folder.size(), 255u);
}

#ifdef _WIN32 // UTF-16 detail: natively wchar_t holds whole code points.
TEST(OutputNames, CutNeverEndsOnAHighSurrogate)
{
    const std::wstring folder = L"C:\\p\\";
    // 250 letters, then a pair straddling the cut at 251 units.
    std::wstring stem = std::wstring(250, L'a') + L"\xD83D\xDE00" + L"tail";
    // The high surrogate is the 251st unit, so a cut at 251 would split the pair. The cut steps
    // back to 250, leaving a 254-unit name.
    std::wstring name = outputCandidate(folder + stem + L".png", L"", L".jpg", 1).substr(folder.size());
    EXPECT_EQ(name, std::wstring(250, L'a') + L".jpg");
    EXPECT_EQ(name.size(), 254u);
}
#endif
