/*
 * Checks the rules behind Word conversions: the save code for each target, which source and target
 * pairs convert, the names of the working folder and output file, when Word is quit, and the
 * failure sentences.
 */
#include "core/word_rules.h"

#include <gtest/gtest.h>

namespace kestrove {
namespace {

TEST(WordRules, SaveFormatCodes)
{
    struct Case { Format target; int32_t code; };
    // Every target that is not a document kind maps to -1.
    for (const Case& c : {Case{Format::pdf, 17}, Case{Format::docx, 16}, Case{Format::doc, 0}, Case{Format::rtf, 6},
                          Case{Format::odt, 23}, Case{Format::txt, 7}, Case{Format::html, 10}, Case{Format::gif, -1},
                          Case{Format::heic, -1}, Case{Format::png, -1}, Case{Format::mp3, -1},
                          Case{Format::none, -1}})
        EXPECT_EQ(wordFileFormat(c.target), c.code) << formatName(c.target);
}

TEST(WordRules, OnlyDocumentPairsOfDifferentKindsConvert)
{
    const Format documents[] = {Format::pdf, Format::docx, Format::doc, Format::rtf,
                                Format::odt, Format::txt, Format::html};
    // Tries every pair of Format values from 0 through wma against a rule rebuilt here.
    for (int s = 0; s <= static_cast<int>(Format::wma); ++s) {
        for (int t = 0; t <= static_cast<int>(Format::wma); ++t) {
            const Format source = static_cast<Format>(s), target = static_cast<Format>(t);
            // Assumes the Format enumeration puts the non-PDF document kinds at 11 through 16;
            // reordering it changes what this test expects.
            bool documentSource = source == Format::pdf || (s >= 11 && s <= 16);
            bool documentTarget = false;
            for (Format d : documents) documentTarget = documentTarget || d == target;
            // A pair converts only when both ends are document kinds and they differ, so a PDF may
            // become any other document kind.
            EXPECT_EQ(canConvertDocument(source, target), documentSource && documentTarget && s != t)
                << formatName(source) << " to " << formatName(target);
        }
    }
    // The refusals the user can meet, and what a PDF may become.
    EXPECT_FALSE(canConvertDocument(Format::docx, Format::docx));
    EXPECT_FALSE(canConvertDocument(Format::pdf, Format::pdf));
    EXPECT_FALSE(canConvertDocument(Format::pdf, Format::gif));
    EXPECT_FALSE(canConvertDocument(Format::jpg, Format::pdf));
    EXPECT_FALSE(canConvertDocument(Format::docx, Format::mp3));
    EXPECT_TRUE(canConvertDocument(Format::pdf, Format::docx));
    EXPECT_TRUE(canConvertDocument(Format::html, Format::txt));
}

TEST(WordRules, WorkingFolderAndOutputNames)
{
    // The largest 64-bit value shows the second number is written in full; the temporary path
    // already ends in a backslash and none is added.
    const std::wstring folder = wordWorkingFolder(L"C:\\Users\\ann\\AppData\\Local\\Temp\\", 4242, 18446744073709551615ull);
    EXPECT_EQ(folder, L"C:\\Users\\ann\\AppData\\Local\\Temp\\Kestrove-4242-18446744073709551615");
    // The output file is converted.<extension> inside the working folder.
    EXPECT_EQ(wordOutputPath(L"T\\Kestrove-1-2", Format::docx), L"T\\Kestrove-1-2\\converted.docx");
    EXPECT_EQ(wordOutputPath(L"T\\Kestrove-1-2", Format::html), L"T\\Kestrove-1-2\\converted.html");
}

TEST(WordRules, WordIsQuitOnlyWhenHiddenAndHoldingNoOtherDocument)
{
    struct Case { bool visible; int64_t count; bool quit; };
    // A negative document count is treated like zero.
    for (const Case& c : {Case{true, 0, false}, Case{true, -1, false}, Case{false, 0, true}, Case{false, -1, true},
                          Case{false, 1, false}, Case{false, 2, false}})
        EXPECT_EQ(shouldQuitWord(c.visible, c.count), c.quit) << c.visible << " " << c.count;
}

TEST(WordRules, FailureSentences)
{
    // An empty detail gives the generic sentence; otherwise the detail follows a colon.
    EXPECT_EQ(wordConversionFailure(L""),
              L"Microsoft Word couldn't convert this file. It may be password-protected or damaged.");
    EXPECT_EQ(wordConversionFailure(L"The password is incorrect."),
              L"Microsoft Word couldn't convert this file: The password is incorrect.");
}

} // namespace
} // namespace kestrove
