/*
 * Converts a document by driving Word through COM automation. convertDocument takes a process-wide
 * lock, starts or attaches to Word, and switches off alerts and macros. It then opens the source
 * read-only, saves it in the target format into a fresh temporary folder, reads that file back and
 * removes it. The macro setting is restored before Word may be quit, and Word is quit only if it
 * was hidden and shouldQuitWord agrees. A failed open or save throws only after that restore and
 * cleanup.
 */
#include "core/documents.h"

#include <objbase.h>
#include <oleauto.h>
#include <windows.h>

#include "core/failure.h"
#include "core/win_handle.h"
#include "core/word_automation.h"
#include "core/word_com.h"
#include "core/word_rules.h"

namespace kestrove {
namespace {

// Word is driven by one conversion at a time across the process, its start-up included.
// Created on first use and never deleted: a conversion may still be running at exit.
class WordLock {
public:
    // The function-local static is initialised once, and the language makes that initialisation
    // thread-safe, so two first conversions can't both initialise the section.
    static CRITICAL_SECTION& section()
    {
        static WordLock lock;
        return lock.section_;
    }

private:
    WordLock() { InitializeCriticalSection(&section_); }
    CRITICAL_SECTION section_;
};

class WordLockHold {
public:
    // The lock is held for the whole of convertDocument, from Word's start-up to its quit, because
    // the hold lives in that function's scope.
    WordLockHold() { EnterCriticalSection(&WordLock::section()); }
    ~WordLockHold() { LeaveCriticalSection(&WordLock::section()); }
    WordLockHold(const WordLockHold&) = delete;
    WordLockHold& operator=(const WordLockHold&) = delete;
};

// Word automation opens documents with their macros enabled unless told otherwise, and a
// dropped document must never run code. Macros are forced off for the conversion, and
// the user's own setting goes back before Word is let go.
class MacrosOff {
public:
    // Only a VT_I4 reading is remembered for restoring. The forced value is put even when the
    // reading fails.
    explicit MacrosOff(IDispatch* application) : application_(application)
    {
        Variant current;
        if (SUCCEEDED(invokeNamed(application_, DISPATCH_PROPERTYGET, L"AutomationSecurity", {}, current.get(),
                                  nullptr)) &&
            current->vt == VT_I4) {
            previous_ = current->lVal;
            restore_ = true;
        }
        invokeNamed(application_, DISPATCH_PROPERTYPUT, L"AutomationSecurity", {namedInt(nullptr, forceDisable)},
                    nullptr, nullptr);
    }
    ~MacrosOff() { restore(); }
    MacrosOff(const MacrosOff&) = delete;
    MacrosOff& operator=(const MacrosOff&) = delete;

    void restore()
    {
        // The flag is cleared first, so the destructor does nothing after an explicit restore.
        if (!restore_) return;
        restore_ = false;
        invokeNamed(application_, DISPATCH_PROPERTYPUT, L"AutomationSecurity", {namedInt(nullptr, previous_)},
                    nullptr, nullptr);
    }

private:
    static constexpr int32_t forceDisable = 3;
    IDispatch* application_;
    int32_t previous_ = 0;
    bool restore_ = false;
};

std::wstring tempFolder()
{
    wchar_t buffer[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // GetTempPathW returns 0 on failure, or the needed size when the buffer is too small. Both
    // cases yield an empty folder.
    return length > 0 && length <= MAX_PATH ? std::wstring(buffer, length) : std::wstring();
}

// Word's output, or nothing when it can't be read whole.
std::vector<uint8_t> readOutput(const std::wstring& path)
{
    std::vector<uint8_t> bytes;
    UniqueHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    // A missing, empty or unreadable file, or one of 2 GiB or more, gives an empty vector, which
    // convertDocument treats as failure. The cap keeps the size within one ReadFile count.
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart < 1 || size.QuadPart > 2147483647)
        return bytes;
    bytes.resize(static_cast<size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size())
        bytes.clear();
    return bytes;
}

} // namespace

std::vector<uint8_t> convertDocument(const std::wstring& sourcePath, Format source, Format target,
                                     std::wstring& notes)
{
    // Refused pairs throw before taking the lock, so they never wait on a running conversion.
    if (!canConvertDocument(source, target)) throw Failure{documentRefused};
    WordLockHold hold;

    CLSID wordClass;
    if (FAILED(CLSIDFromProgID(L"Word.Application", &wordClass))) throw Failure{wordNotInstalled};
    ComPtr<IDispatch> application;
    // CLSCTX_LOCAL_SERVER means Word runs as its own process, which is why the lock spans the
    // whole conversion.
    HRESULT hr = CoCreateInstance(wordClass, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                  reinterpret_cast<void**>(application.put()));
    if (FAILED(hr) || !application) throw Failure{wordNotStarted};

    // A Word the user is working in is left as it was found.
    Variant visible;
    // Visibility is read before anything is changed, so it reflects the user's own Word.
    const bool visibleBefore =
        SUCCEEDED(invokeNamed(application.get(), DISPATCH_PROPERTYGET, L"Visible", {}, visible.get(), nullptr)) &&
        visible->vt == VT_BOOL && visible->boolVal != 0;
    invokeNamed(application.get(), DISPATCH_PROPERTYPUT, L"DisplayAlerts", {namedInt(nullptr, 0)}, nullptr, nullptr);
    MacrosOff macrosOff(application.get());

    ComPtr<IDispatch> documents;
    {
        Variant collection;
        if (FAILED(invokeNamed(application.get(), DISPATCH_PROPERTYGET, L"Documents", {}, collection.get(),
                               nullptr)) ||
            collection->vt != VT_DISPATCH || !collection->pdispVal)
            throw Failure{wordNoResponse};
        *documents.put() = collection->pdispVal;
        // The Variant releases its own reference when it goes out of scope at the end of the
        // block, so the ComPtr takes a separate one.
        documents->AddRef();
    }

    // The process ID and tick count make the folder name differ across processes and calls.
    const std::wstring folder = wordWorkingFolder(tempFolder(), GetCurrentProcessId(), GetTickCount64());
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring output = wordOutputPath(folder, target);

    std::wstring error;
    Variant document;
    // The document opens read-only and hidden, with no conversion prompt or encoding dialog, and
    // is kept out of recent files. Any exception text goes into error.
    HRESULT last = invokeNamed(documents.get(), DISPATCH_METHOD, L"Open",
                               {namedString(L"FileName", sourcePath), namedBool(L"ConfirmConversions", false),
                                namedBool(L"ReadOnly", true), namedBool(L"AddToRecentFiles", false),
                                namedBool(L"Visible", false), namedBool(L"OpenAndRepair", false),
                                namedBool(L"NoEncodingDialog", true)},
                               document.get(), &error);
    std::vector<uint8_t> bytes;
    if (SUCCEEDED(last) && document->vt == VT_DISPATCH && document->pdispVal) {
        last = invokeNamed(document->pdispVal, DISPATCH_METHOD, L"SaveAs2",
                           {namedString(L"FileName", output), namedInt(L"FileFormat", wordFileFormat(target)),
                            namedBool(L"AddToRecentFiles", false)},
                           nullptr, &error);
        // The document is closed without saving, and the result is ignored, so last still holds
        // the outcome of Open or SaveAs2.
        invokeNamed(document->pdispVal, DISPATCH_METHOD, L"Close", {namedInt(L"SaveChanges", 0)}, nullptr, nullptr);
        if (SUCCEEDED(last)) bytes = readOutput(output);
    }
    // The setting is put back here, while the application is still running, because Quit may
    // follow.
    macrosOff.restore();

    if (!visibleBefore) {
        Variant count;
        const bool counted =
            SUCCEEDED(invokeNamed(documents.get(), DISPATCH_PROPERTYGET, L"Count", {}, count.get(), nullptr)) &&
            count->vt == VT_I4;
        // An unreadable count is passed as -1, and shouldQuitWord decides what that means.
        if (shouldQuitWord(visibleBefore, counted ? count->lVal : -1))
            invokeNamed(application.get(), DISPATCH_METHOD, L"Quit", {namedInt(L"SaveChanges", 0)}, nullptr, nullptr);
    }
    // The output and folder are removed on success and failure alike. The bytes, when read, are
    // already in memory.
    DeleteFileW(output.c_str());
    RemoveDirectoryW(folder.c_str());

    // The text from the failing Open or SaveAs2 call shapes the sentence. A save that succeeded
    // but left no readable output fails here too.
    if (FAILED(last) || bytes.empty()) throw Failure{wordConversionFailure(error)};
    if (source == Format::pdf) notes = pdfLayoutNote;
    return bytes;
}

} // namespace kestrove
