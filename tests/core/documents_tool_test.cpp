// Documents through kestrove-convert.exe and the Word stand-in, as a dropped file goes.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/formats.h"
#include "core/utf8.h"
#include "word_standin_support.h"

namespace kestrove {
namespace {

using testing::TempFolder;
using testing::WordStandin;

// Doubles every backslash of the UTF-8 text and adds quotes, so a Windows path matches how the
// tool writes it in its JSON line.
std::string json(const std::wstring& text)
{
    std::string out;
    for (char c : toUtf8(text)) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return "\"" + out + "\"";
}

// The first bytes that show a file's kind.
std::string signatureOf(Format format)
{
    // TXT and any other format give an empty signature, so the prefix check always passes for
    // them.
    switch (format) {
    case Format::pdf: return "%PDF";
    case Format::docx:
    case Format::odt: return std::string("PK\x03\x04", 4);
    case Format::doc: return std::string("\xD0\xCF\x11\xE0", 4);
    case Format::rtf: return "{\\rtf";
    default: return "";
    }
}

struct Sample {
    Format format;
    std::string bytes;
};

// One small file per document format, each beginning with that format's signature; samples[1], the
// DOC, is 10 bytes long.
const Sample samples[] = {
    {Format::docx, std::string("PK\x03\x04 a docx", 12)},
    {Format::doc, std::string("\xD0\xCF\x11\xE0 a doc", 10)},
    {Format::rtf, "{\\rtf1 an rtf}"},
    {Format::odt, std::string("PK\x03\x04 an odt", 12)},
    {Format::txt, "a text"},
    {Format::pdf, "%PDF-1.7 a pdf"},
};

TEST(DocumentsThroughTheTool, EveryDocumentPairLandsBesideTheSource)
{
    WordStandin word;
    TempFolder dir;
    const Format targets[] = {Format::pdf, Format::docx, Format::doc, Format::rtf, Format::odt, Format::txt};
    size_t conversions = 0;
    for (const Sample& sample : samples) {
        // Sources are named from-<token>, so each output is from-<token> with the target's
        // extension, beside the source.
        const std::wstring stem = L"from-" + formatToken(sample.format);
        const std::wstring source = dir.file(stem + formatExtension(sample.format));
        testing::writeFile(source, sample.bytes);
        for (Format target : targets) {
            const bool fromPdf = sample.format == Format::pdf;
            // PDF sources go only to DOCX, RTF and TXT, and no format goes to itself: 5 sources ×
            // 5 targets plus 3 from PDF gives the 28 conversions counted below.
            if (target == sample.format || (fromPdf && target != Format::docx && target != Format::rtf &&
                                            target != Format::txt))
                continue;
            const std::wstring output = dir.file(stem + formatExtension(target));
            testing::ToolRun run = testing::runConvertTool(source, formatToken(target));
            const std::string context = toUtf8(formatToken(sample.format) + L" to " + formatToken(target));
            EXPECT_EQ(run.exitCode, 0u) << context << "\n" << run.output;
            // Matched with find rather than equality, so the size fields after notes aren't
            // compared; only PDF sources carry the layout note.
            EXPECT_NE(run.output.find("\"ok\":true,\"sourcePath\":" + json(source) + ",\"savedPath\":" + json(output) +
                                      ",\"error\":\"\",\"notes\":" +
                                      (fromPdf ? "\"Word rebuilt the layout from the PDF; check it against the "
                                                 "original.\""
                                               : "\"\"")),
                      std::string::npos)
                << context << "\n" << run.output;
            ASSERT_TRUE(testing::exists(output)) << context;
            const std::vector<uint8_t> bytes = testing::readFile(output);
            const std::string signature = signatureOf(target);
            EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + signature.size()), signature) << context;
            DeleteFileW(output.c_str());
            ++conversions;
        }
    }
    EXPECT_EQ(conversions, 28u);

    // One Word per conversion, each given the target's save-format code and quit after it.
    const std::vector<std::wstring> calls = word.calls();
    auto count = [&](const std::wstring& text) {
        size_t n = 0;
        for (const std::wstring& call : calls) n += call.find(text) != std::wstring::npos;
        return n;
    };
    // Each of the 28 runs must start its own Application, close its document and quit.
    EXPECT_EQ(count(L"Application created"), conversions);
    EXPECT_EQ(count(L"Application.Quit(SaveChanges=I4:0)"), conversions);
    EXPECT_EQ(count(L"Document.Close(SaveChanges=I4:0)"), conversions);
    struct Code { const wchar_t* output; int code; size_t times; };
    // The expected counts follow from the pairs: DOC and ODT outputs have 4 sources each, since
    // PDF doesn't go to them, while PDF, DOCX, RTF and TXT have 5.
    for (const Code& c : {Code{L"converted.pdf", 17, 5}, Code{L"converted.docx", 16, 5}, Code{L"converted.doc", 0, 4},
                          Code{L"converted.rtf", 6, 5}, Code{L"converted.odt", 23, 4}, Code{L"converted.txt", 7, 5}})
        EXPECT_EQ(count(L"Document.SaveAs2(FileName=BSTR:<work>\\" + std::wstring(c.output) + L", FileFormat=I4:" +
                        std::to_wstring(c.code) + L", AddToRecentFiles=BOOL:0)"),
                  c.times)
            << toUtf8(c.output);
    EXPECT_EQ(testing::workingFolders(), std::vector<std::wstring>{});
}

TEST(DocumentsThroughTheTool, AFailingWordGivesItsDescription)
{
    WordStandin word;
    word.set(L"OpenError", std::wstring(L"This document is corrupt."));
    TempFolder dir;
    const std::wstring source = dir.file(L"broken.doc");
    testing::writeFile(source, samples[1].bytes);
    testing::ToolRun run = testing::runConvertTool(source, L"pdf");
    // A failed conversion exits with 1 and prints one JSON line with savedPath empty, newSize 0
    // and originalSize the source's 10 bytes.
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(run.output, "{\"ok\":false,\"sourcePath\":" + json(source) +
                              ",\"savedPath\":\"\",\"error\":\"Microsoft Word couldn't convert this file: This "
                              "document is corrupt.\",\"notes\":\"\",\"originalSize\":10,\"newSize\":0}\n");
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"broken.doc"});
}

// With the office suite installed the stand-in converts for real; the text must survive.
TEST(DocumentsThroughTheTool, RealConversionsKeepTheText)
{
    // The office suite is looked for through Wine's Z: drive view of the host; without it the test
    // is skipped.
    if (GetFileAttributesW(L"Z:\\usr\\bin\\soffice") == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "no office suite to convert with";
    WordStandin word;
    // Converter points WordStandin at a script that converts for real, so actual files are
    // written.
    word.set(L"Converter", fromUtf8(KESTROVE_SOURCE_DIR "/tests/standin/convert.sh"));
    TempFolder dir;
    testing::writeFile(dir.file(L"letter.rtf"), std::string("{\\rtf1\\ansi Greetings from Kestrove.\\par}"));
    struct Step { const wchar_t* source; const wchar_t* format; const wchar_t* output; };
    // RTF goes to DOCX, then that DOCX to TXT, so the sentence must survive two conversions to be
    // found in the text.
    for (const Step& s : {Step{L"letter.rtf", L"docx", L"letter.docx"}, Step{L"letter.docx", L"txt", L"letter.txt"}}) {
        testing::ToolRun run = testing::runConvertTool(dir.file(s.source), s.format);
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        ASSERT_TRUE(testing::exists(dir.file(s.output))) << toUtf8(s.output);
    }
    const std::vector<uint8_t> text = testing::readFile(dir.file(L"letter.txt"));
    EXPECT_NE(std::string(text.begin(), text.end()).find("Greetings from Kestrove."), std::string::npos);
}

} // namespace
} // namespace kestrove
