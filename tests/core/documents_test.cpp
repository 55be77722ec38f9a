// Document conversion through the Word stand-in, in this process.
#include "core/documents.h"

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <thread>

#include "core/convert_file.h"
#include "core/failure.h"
#include "core/word_automation.h"
#include "core/word_com.h"
#include "word_standin_support.h"

namespace kestrove {
namespace {

using testing::TempFolder;
using testing::WordStandin;
using testing::writeFile;

// Word automation wants a single-threaded apartment, as a conversion job sets up.
class Documents : public ::testing::Test {
protected:
    // Each test gets its own apartment on this thread, set up here and released in TearDown, so
    // the COM calls made by convertDocument find one.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
    void TearDown() override { CoUninitialize(); }
};

// Builds the exact call log WordStandin should record for one successful conversion: start, a
// Visible read, alerts off, the macro setting read and then set to 3, a read-only open of source,
// SaveAs2 into the working folder as output with the given format code, closing without saving,
// and putting userSecurity back. What follows that restore differs by test, so callers append it.
std::vector<std::wstring> conversionCalls(const std::wstring& source, const wchar_t* output, int code,
                                          int32_t userSecurity)
{
    return {L"Application created",
            L"Application.Visible get",
            L"Application.DisplayAlerts put I4:0",
            L"Application.AutomationSecurity get",
            L"Application.AutomationSecurity put I4:3",
            L"Application.Documents get",
            L"Documents.Open(FileName=BSTR:" + source +
                L", ConfirmConversions=BOOL:0, ReadOnly=BOOL:-1, AddToRecentFiles=BOOL:0, Visible=BOOL:0, "
                L"OpenAndRepair=BOOL:0, NoEncodingDialog=BOOL:-1)",
            L"Document.SaveAs2(FileName=BSTR:<work>\\" + std::wstring(output) + L", FileFormat=I4:" +
                std::to_wstring(code) + L", AddToRecentFiles=BOOL:0)",
            L"Document.Close(SaveChanges=I4:0)",
            L"Application.AutomationSecurity put I4:" + std::to_wstring(userSecurity)};
}

// Takes calls by value and returns it with more appended, so a base log can be extended inline
// inside an EXPECT.
std::vector<std::wstring> plus(std::vector<std::wstring> calls, std::initializer_list<const wchar_t*> more)
{
    calls.insert(calls.end(), more.begin(), more.end());
    return calls;
}

TEST_F(Documents, RefusedPairsNeverStartWord)
{
    WordStandin word;
    struct Case { Format source, target; };
    // Same-format, PDF to image, picture to PDF and document to audio pairs are all refused with
    // one sentence, and word.started() shows the refusal comes before Word is launched.
    for (const Case& c : {Case{Format::docx, Format::docx}, Case{Format::pdf, Format::pdf},
                          Case{Format::pdf, Format::gif}, Case{Format::jpg, Format::pdf},
                          Case{Format::docx, Format::mp3}}) {
        std::wstring notes;
        try {
            convertDocument(L"C:\\nowhere\\letter.docx", c.source, c.target, notes);
            ADD_FAILURE() << "converted " << formatName(c.source) << " to " << formatName(c.target);
        } catch (const kestrove::Failure& failure) {
            EXPECT_EQ(failure.message, L"That conversion isn't available.");
        }
    }
    EXPECT_FALSE(word.started());
}

TEST_F(Documents, WithoutWordTheUserIsToldToInstallIt)
{
    // Removes the Word.Application registration, so convertFile can't find Word at all; no
    // WordStandin is made in this test.
    testing::unregisterWordStandin();
    TempFolder dir;
    writeFile(dir.file(L"letter.docx"), std::string("PK"));
    ConversionResult r = convertFile(dir.file(L"letter.docx"), {Format::pdf, false, 0});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, L"Microsoft Word is needed for document conversion, and it isn't installed.");
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"letter.docx"});
}

TEST_F(Documents, AWordThatCannotStartIsReported)
{
    WordStandin word;
    // The registration names a server program that isn't there.
    wchar_t clsid[64];
    // RegQueryValueW takes the buffer size in bytes, hence sizeof rather than an element count.
    LONG size = sizeof clsid;
    ASSERT_EQ(RegQueryValueW(HKEY_CLASSES_ROOT, L"Word.Application\\CLSID", clsid, &size), ERROR_SUCCESS);
    const std::wstring missing = L"\"C:\\nowhere\\word-standin.exe\"";
    // Points the class's LocalServer32 at a program that doesn't exist, so the class is registered
    // but activation fails, which must give a different sentence from Word not being installed.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CLASSES_ROOT, (L"CLSID\\" + std::wstring(clsid) + L"\\LocalServer32").c_str(), nullptr,
                              REG_SZ, missing.c_str(), static_cast<DWORD>((missing.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    TempFolder dir;
    writeFile(dir.file(L"letter.docx"), std::string("PK"));
    ConversionResult r = convertFile(dir.file(L"letter.docx"), {Format::pdf, false, 0});
    EXPECT_EQ(r.error, L"Microsoft Word couldn't be started.");
    EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"letter.docx"});
}

// The late-bound call itself: unknown names and wrong types come back as the server's
// refusal, with its description.
TEST_F(Documents, LateBoundCallsReportTheServersRefusal)
{
    WordStandin word;
    CLSID wordClass;
    ASSERT_TRUE(SUCCEEDED(CLSIDFromProgID(L"Word.Application", &wordClass)));
    ComPtr<IDispatch> application;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(wordClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                           reinterpret_cast<void**>(application.put()))));
    std::wstring error = L"untouched";
    // An unknown member name returns DISP_E_UNKNOWNNAME and leaves the error text as it was; only
    // a refusal raised by the server, DISP_E_EXCEPTION, fills it with the server's description.
    EXPECT_EQ(invokeNamed(application.get(), DISPATCH_METHOD, L"Convert", {namedString(L"FileName", L"x")}, nullptr,
                          &error),
              DISP_E_UNKNOWNNAME);
    EXPECT_EQ(error, L"untouched");

    Variant documents;
    ASSERT_EQ(invokeNamed(application.get(), DISPATCH_PROPERTYGET, L"Documents", {}, documents.get(), nullptr), S_OK);
    ASSERT_EQ(documents->vt, VT_DISPATCH);
    EXPECT_EQ(invokeNamed(documents->pdispVal, DISPATCH_METHOD, L"Open",
                          {namedInt(L"FileName", 7), namedBool(L"ReadOnly", true)}, nullptr, &error),
              DISP_E_EXCEPTION);
    EXPECT_EQ(error, L"Type mismatch: FileName must be BSTR.");

    Variant count;
    EXPECT_EQ(invokeNamed(documents->pdispVal, DISPATCH_PROPERTYGET, L"Count", {}, count.get(), &error), S_OK);
    EXPECT_EQ(count->vt, VT_I4);
    // A property put with an unnamed argument and no error pointer still succeeds.
    EXPECT_EQ(invokeNamed(application.get(), DISPATCH_PROPERTYPUT, L"DisplayAlerts", {namedInt(nullptr, 0)}, nullptr,
                          nullptr),
              S_OK);
    const std::vector<std::wstring> calls = word.calls();
    // Only the first six log entries are compared; nothing after the Count read is checked.
    EXPECT_EQ(std::vector<std::wstring>(calls.begin(), calls.begin() + 6),
              (std::vector<std::wstring>{L"Application created", L"Application.Convert unknown name",
                                         L"Application.Documents get",
                                         L"Documents.Open(FileName=I4:7, ReadOnly=BOOL:-1)",
                                         L"Documents.Open refused: Type mismatch: FileName must be BSTR.",
                                         L"Documents.Count get"}));
}

TEST_F(Documents, CallSequenceAndTheUsersMacroSettingComesBack)
{
    WordStandin word;
    // The user's macro setting is 2 here, so the final put in the log must restore 2, not the 3
    // used while converting.
    word.set(L"AutomationSecurity", 2);
    TempFolder dir;
    const std::wstring source = dir.file(L"report.pdf");
    writeFile(source, std::string("%PDF-1.7\n"));
    std::wstring notes = L"stale";
    // The output must begin with the four ZIP signature bytes, and notes is overwritten from stale
    // with the PDF warning.
    std::vector<uint8_t> bytes = convertDocument(source, Format::pdf, Format::docx, notes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), std::string("PK\x03\x04", 4));
    EXPECT_EQ(notes, L"Word rebuilt the layout from the PDF; check it against the original.");
    EXPECT_EQ(word.calls(), plus(conversionCalls(source, L"converted.docx", 16, 2),
                                 {L"Documents.Count get", L"Application.Quit(SaveChanges=I4:0)",
                                  L"Application destroyed"}));
    // No working folder is left once Word has quit.
    EXPECT_EQ(testing::workingFolders(), std::vector<std::wstring>{});
}

TEST_F(Documents, WordIsQuitOnlyWhenHiddenAndHoldingNoOtherDocument)
{
    TempFolder dir;
    const std::wstring source = dir.file(L"memo.rtf");
    writeFile(source, std::string("{\\rtf1 memo}"));
    struct Case { uint32_t visible, otherDocuments; std::vector<std::wstring> ending; };
    // Word is quit only when it was hidden (Visible 0) and Documents.Count reports nothing else
    // open; a visible Word is never asked for its count, and a hidden one holding 2 other
    // documents is released without Quit.
    const Case cases[] = {
        {0, 0, {L"Documents.Count get", L"Application.Quit(SaveChanges=I4:0)", L"Application destroyed"}},
        {1, 0, {L"Application destroyed"}},
        {0, 2, {L"Documents.Count get", L"Application destroyed"}},
    };
    for (const Case& c : cases) {
        WordStandin word;
        word.set(L"Visible", c.visible);
        word.set(L"OtherDocuments", c.otherDocuments);
        std::wstring notes;
        EXPECT_FALSE(convertDocument(source, Format::rtf, Format::txt, notes).empty());
        EXPECT_EQ(notes, L"");
        // AutomationSecurity isn't set here, so the expected restore is 1, the value WordStandin
        // reports by default; 7 is the format code passed for TXT output.
        std::vector<std::wstring> expected = conversionCalls(source, L"converted.txt", 7, 1);
        expected.insert(expected.end(), c.ending.begin(), c.ending.end());
        EXPECT_EQ(word.calls(), expected) << "visible " << c.visible << ", other documents " << c.otherDocuments;
    }
}

TEST_F(Documents, WordsRefusalsBecomeSentences)
{
    TempFolder dir;
    const std::wstring source = dir.file(L"locked.docx");
    writeFile(source, std::string("PK"));
    struct Case { const wchar_t* setting; const wchar_t* text; const wchar_t* message; };
    // Settings given text make WordStandin fail with that description, and the others are set to 1
    // to switch a failure on. An empty description or an empty output falls back to the
    // password-or-damaged sentence, and a failing Documents read gives the didn't-respond
    // sentence.
    const Case cases[] = {
        {L"OpenError", L"The password is incorrect.",
         L"Microsoft Word couldn't convert this file: The password is incorrect."},
        {L"OpenError", L"", L"Microsoft Word couldn't convert this file. It may be password-protected or damaged."},
        {L"SaveError", L"The disk is full.", L"Microsoft Word couldn't convert this file: The disk is full."},
        {L"EmptyOutput", nullptr,
         L"Microsoft Word couldn't convert this file. It may be password-protected or damaged."},
        {L"DocumentsFail", nullptr, L"Microsoft Word didn't respond."},
    };
    for (const Case& c : cases) {
        WordStandin word;
        if (c.text) word.set(c.setting, std::wstring(c.text));
        else word.set(c.setting, 1u);
        ConversionResult r = convertFile(source, {Format::pdf, false, 0});
        EXPECT_FALSE(r.ok) << c.setting;
        EXPECT_EQ(r.error, c.message) << c.setting;
        EXPECT_EQ(dir.names(), std::vector<std::wstring>{L"locked.docx"}) << c.setting;
        // Neither an output beside the source nor a working folder survives a failure.
        EXPECT_EQ(testing::workingFolders(), std::vector<std::wstring>{}) << c.setting;
        // Word is quit after a failed conversion too, but not when it didn't respond.
        const std::vector<std::wstring> calls = word.calls();
        const bool quit = std::find(calls.begin(), calls.end(), L"Application.Quit(SaveChanges=I4:0)") != calls.end();
        EXPECT_EQ(quit, std::wstring(c.setting) != L"DocumentsFail") << c.setting;
    }
}

TEST_F(Documents, AMissingSourceIsWordsToReport)
{
    WordStandin word;
    TempFolder dir;
    std::wstring notes;
    try {
        // The source doesn't exist, yet the failure carries Word's own open error, so
        // convertDocument hands the path to Word without checking that the file exists.
        convertDocument(dir.file(L"gone.odt"), Format::odt, Format::pdf, notes);
        ADD_FAILURE() << "converted a missing file";
    } catch (const kestrove::Failure& failure) {
        EXPECT_EQ(failure.message, L"Microsoft Word couldn't convert this file: Sorry, we couldn't find your file.");
    }
}

TEST_F(Documents, ConversionsStartedTogetherRunOneAfterTheOther)
{
    WordStandin word;
    // A 400 ms delay in each Open widens the window in which the two conversions would overlap if
    // they weren't run one at a time.
    word.set(L"OpenDelayMs", 400u);
    TempFolder dir;
    writeFile(dir.file(L"a.docx"), std::string("PK a"));
    writeFile(dir.file(L"b.docx"), std::string("PK b"));
    ConversionResult results[2];
    auto convert = [&](int i, const wchar_t* name) {
        // Each thread needs its own single-threaded apartment, as the fixture gives the main
        // thread.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        results[i] = convertFile(dir.file(name), {Format::odt, false, 0});
        CoUninitialize();
    };
    std::thread first(convert, 0, L"a.docx"), second(convert, 1, L"b.docx");
    first.join();
    second.join();
    EXPECT_TRUE(results[0].ok) << results[0].error;
    EXPECT_TRUE(results[1].ok) << results[1].error;
    EXPECT_EQ(dir.names(), (std::vector<std::wstring>{L"a.docx", L"a.odt", L"b.docx", L"b.odt"}));

    // Each Word answered its whole conversion before the other was started.
    const std::vector<std::wstring> processes = word.processes();
    // Each conversion logs 13 entries: the 10 of conversionCalls plus the Count read, Quit and
    // destruction, so 26 means two full runs. Entries 0 to 12 must share the first process and 13
    // to 25 the second, with the two processes different.
    ASSERT_EQ(processes.size(), 26u);
    for (size_t i = 1; i < processes.size(); ++i)
        EXPECT_EQ(processes[i], processes[i < 13 ? 0 : 13]) << "line " << i;
    EXPECT_NE(processes[0], processes[13]);
}

} // namespace
} // namespace kestrove
