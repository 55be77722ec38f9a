/*
 * Tests the small conversion rules: how resized sides round, how notes are joined, which suffix an
 * output name gets, and which branch each format value falls into.
 */
#include "core/conversion_rules.h"

#include <gtest/gtest.h>

using namespace kestrove;

TEST(ConversionRules, ResizedSide)
{
    // For example, 25% of 4002 is 1000.5, which rounds up to 1001, while 25% of 4001 is 1000.25,
    // which rounds down to 1000.
    struct Case { int32_t percent; uint32_t side; uint32_t out; };
    const Case cases[] = {
        {25, 1, 1},  // never below one pixel
        {50, 3, 2},  // 1.5 rounds away from zero
        {50, 4000, 2000}, {25, 4001, 1000}, {25, 4002, 1001}, {50, 65500, 32750}, {50, 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(resizedSide(c.percent, c.side), c.out) << c.percent << " " << c.side;
}

TEST(ConversionRules, NotesJoinWithOneBlank)
{
    // Empty notes are ignored, and non-empty notes are joined with a single space.
    std::wstring notes;
    appendNote(notes, L"");
    EXPECT_EQ(notes, L"");
    appendNote(notes, L"First.");
    EXPECT_EQ(notes, L"First.");
    appendNote(notes, L"Second.");
    appendNote(notes, L"");
    EXPECT_EQ(notes, L"First. Second.");
}

TEST(ConversionRules, SuffixResizeWinsOverCompressed)
{
    // When a file is both resized and compressed, only the percentage suffix appears.
    EXPECT_EQ(outputSuffix({Format::png, false, 0}), L"");
    EXPECT_EQ(outputSuffix({Format::jpg, true, 0}), L" compressed");
    EXPECT_EQ(outputSuffix({Format::png, false, 50}), L" 50%");
    EXPECT_EQ(outputSuffix({Format::jpg, true, 25}), L" 25%");
}

TEST(ConversionRules, BranchByFormatRange)
{
    // This relies on the numeric order of Format: values 17 to 29 are audio, 8 and 11 to 16 are
    // documents, and the rest are pictures.
    for (int value = 0; value <= 29; ++value) {
        Branch expected = value >= 17 ? Branch::audio
                          : (value == 8 || (value >= 11 && value <= 16)) ? Branch::document
                                                                          : Branch::picture;
        EXPECT_EQ(branchFor(static_cast<Format>(value)), expected) << value;
    }
}
