// Application, Documents and Document of the stand-in, with the members a conversion uses.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "standin.h"
#include "standin_output.h"

namespace standin {
namespace {

struct State {
    bool visible = false;
    int32_t displayAlerts = -1;
    int32_t automationSecurity = 1;
    // Documents counted as open. Each Document adds one when it is made and removes it exactly
    // once, either on Close or on destruction while still open.
    int32_t openDocuments = 0;
    // Once Quit sets this, every later Application call is refused.
    bool quit = false;
};
State& state()
{
    static State s;
    return s;
}

// Parameters in the real server's positional order, with the types the caller must pass.
const std::vector<Member> applicationMembers = {
    {L"Visible", {}},
    {L"DisplayAlerts", {}},
    {L"AutomationSecurity", {}},
    {L"Documents", {}},
    {L"Quit", {{L"SaveChanges", VT_I4}, {L"OriginalFormat", VT_I4}, {L"RouteDocument", VT_BOOL}}},
};
const std::vector<Member> documentsMembers = {
    {L"Count", {}},
    {L"Open",
     {{L"FileName", VT_BSTR}, {L"ConfirmConversions", VT_BOOL}, {L"ReadOnly", VT_BOOL},
      {L"AddToRecentFiles", VT_BOOL}, {L"PasswordDocument", VT_BSTR}, {L"PasswordTemplate", VT_BSTR},
      {L"Revert", VT_BOOL}, {L"WritePasswordDocument", VT_BSTR}, {L"WritePasswordTemplate", VT_BSTR},
      {L"Format", VT_I4}, {L"Encoding", VT_I4}, {L"Visible", VT_BOOL}, {L"OpenAndRepair", VT_BOOL},
      {L"DocumentDirection", VT_I4}, {L"NoEncodingDialog", VT_BOOL}, {L"XMLTransform", VT_BSTR}}},
};
const std::vector<Member> documentMembers = {
    {L"SaveAs2",
     {{L"FileName", VT_BSTR}, {L"FileFormat", VT_I4}, {L"LockComments", VT_BOOL}, {L"Password", VT_BSTR},
      {L"AddToRecentFiles", VT_BOOL}, {L"WritePassword", VT_BSTR}, {L"ReadOnlyRecommended", VT_BOOL},
      {L"EmbedTrueTypeFonts", VT_BOOL}, {L"SaveNativePictureFormat", VT_BOOL}, {L"SaveFormsData", VT_BOOL},
      {L"SaveAsAOCELetter", VT_BOOL}, {L"Encoding", VT_I4}, {L"InsertLineBreaks", VT_BOOL},
      {L"AllowSubstitutions", VT_BOOL}, {L"LineEnding", VT_I4}, {L"AddBiDiMarks", VT_BOOL},
      {L"CompatibilityMode", VT_I4}}},
    {L"Close", {{L"SaveChanges", VT_I4}, {L"OriginalFormat", VT_I4}, {L"RouteDocument", VT_BOOL}}},
    {L"FullName", {}},
};

// Compares the called member's name exactly, case included.
bool is(const Call& call, const wchar_t* name) { return std::wstring(call.member->name) == name; }

// Refuses a put whose value isn't I4 rather than converting it.
int32_t putInt(const Call& call)
{
    if (call.putValue->vt != VT_I4) throw Refusal{L"Type mismatch: the value must be I4."};
    return call.putValue->lVal;
}

void setBool(VARIANT* result, bool value)
{
    // A null result means the caller asked for no value, so nothing is written.
    if (!result) return;
    result->vt = VT_BOOL;
    result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void setInt(VARIANT* result, int32_t value)
{
    if (!result) return;
    result->vt = VT_I4;
    result->lVal = value;
}

void setObject(VARIANT* result, IDispatch* object)
{
    // With no result to carry it, the new object is released here rather than left without an
    // owner.
    if (!result) {
        object->Release();
        return;
    }
    result->vt = VT_DISPATCH;
    result->pdispVal = object;
}

class Document : public DispatchObject {
public:
    explicit Document(std::wstring path) : DispatchObject(L"Document", documentMembers), path_(std::move(path))
    {
        // Counted from creation, so Count includes a document as soon as Open returns it.
        ++state().openDocuments;
    }
    ~Document() override
    {
        // Skipped after Close, which has already taken this document off the count.
        if (open_) --state().openDocuments;
    }

protected:
    void answer(const Call& call, VARIANT* result) override
    {
        // Every member, FullName included, is refused after Close.
        if (!open_) throw Refusal{L"This object has been deleted."};
        if (is(call, L"FullName")) {
            if (result) {
                result->vt = VT_BSTR;
                // The string is newly allocated. As with any BSTR in a VARIANT, the caller frees
                // it.
                result->bstrVal = SysAllocString(path_.c_str());
            }
        } else if (is(call, L"SaveAs2")) {
            const VARIANT* name = call.arg(L"FileName");
            const VARIANT* format = call.arg(L"FileFormat");
            if (!name) throw Refusal{L"SaveAs2 needs a FileName."};
            // A missing FileName is refused before the configured save failure is checked.
            if (config().saveFails) throw Refusal{config().saveError};
            // Without FileFormat the code is 16, which extensionFor maps to docx.
            writeConverted(path_, name->bstrVal, format ? format->lVal : 16);
        } else if (is(call, L"Close")) {
            open_ = false;
            --state().openDocuments;
        }
    }

private:
    std::wstring path_;
    bool open_ = true;
};

class Documents : public DispatchObject {
public:
    Documents() : DispatchObject(L"Documents", documentsMembers) {}

protected:
    void answer(const Call& call, VARIANT* result) override
    {
        if (is(call, L"Count")) {
            // Example: with otherDocuments at 2 and one document opened and not closed, Count is
            // 3.
            setInt(result, config().otherDocuments + state().openDocuments);
        } else if (is(call, L"Open")) {
            // The configured delay comes before any check, so even a refused Open takes that long.
            if (config().openDelayMs) Sleep(config().openDelayMs);
            const VARIANT* name = call.arg(L"FileName");
            if (!name || !name->bstrVal) throw Refusal{L"Open needs a FileName."};
            // A missing file is refused before the configured open failure, so that configured
            // message only appears for files that exist.
            if (GetFileAttributesW(name->bstrVal) == INVALID_FILE_ATTRIBUTES)
                throw Refusal{L"Sorry, we couldn't find your file."};
            if (config().openFails) throw Refusal{config().openError};
            setObject(result, new Document(name->bstrVal));
        }
    }
};

class Application : public DispatchObject {
public:
    Application() : DispatchObject(L"Application", applicationMembers)
    {
        // Each new Application resets these two values from the configuration, discarding anything
        // put through an earlier Application.
        state().visible = config().visible;
        state().automationSecurity = config().automationSecurity;
    }
    ~Application() override { record(L"Application destroyed"); }

protected:
    void answer(const Call& call, VARIANT* result) override
    {
        // Checked before any member, so after Quit even reading Visible fails.
        if (state().quit) throw Refusal{L"The application has quit."};
        const bool put = call.flags & DISPATCH_PROPERTYPUT;
        if (is(call, L"Visible")) {
            if (put) {
                // Visible accepts only BOOL, and any nonzero boolVal counts as true.
                if (call.putValue->vt != VT_BOOL) throw Refusal{L"Type mismatch: the value must be BOOL."};
                state().visible = call.putValue->boolVal != 0;
            } else {
                setBool(result, state().visible);
            }
        } else if (is(call, L"DisplayAlerts")) {
            if (put) state().displayAlerts = putInt(call);
            else setInt(result, state().displayAlerts);
        } else if (is(call, L"AutomationSecurity")) {
            if (put) state().automationSecurity = putInt(call);
            else setInt(result, state().automationSecurity);
        } else if (is(call, L"Documents")) {
            if (config().documentsFail) throw Refusal{L"The Documents collection isn't available."};
            // Each call makes a new collection. All of them share their counts through state().
            setObject(result, new Documents());
        } else if (is(call, L"Quit")) {
            // Quit only marks the application. Open documents stay counted.
            state().quit = true;
        }
    }
};

} // namespace

IDispatch* createApplication() { return new Application(); }

} // namespace standin
