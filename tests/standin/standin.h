#pragma once
// A stand-in for the word processor's automation server, for tests only: it answers
// late-bound calls by name like "Word.Application", records every call it receives and
// behaves as the test configured it to.
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// The stand-in's own class, registered under the ProgID "Word.Application".
extern const CLSID standinClass;

// Where a test configures the stand-in (under HKEY_CURRENT_USER).
inline constexpr const wchar_t* configKey = L"Software\\Kestrove tests\\Word stand-in";

// What the test asked for, read once when the server starts.
struct Config {
    std::wstring log;              // "Log": file that receives one line per call
    bool visible = false;          // "Visible": the user already works in this Word
    int32_t otherDocuments = 0;    // "OtherDocuments": documents the user has open
    int32_t automationSecurity = 1; // "AutomationSecurity": the user's macro setting
    bool documentsFail = false;    // "DocumentsFail": the Documents property fails
    bool openFails = false;        // "OpenError" present: Open fails with it as description
    std::wstring openError;
    bool saveFails = false;        // "SaveError" present: SaveAs2 fails with it as description
    std::wstring saveError;
    bool emptyOutput = false;      // "EmptyOutput": SaveAs2 succeeds and writes nothing
    std::wstring converter;        // "Converter": Unix path of a script that converts for real
    uint32_t openDelayMs = 0;      // "OpenDelayMs": Open takes this long
};
Config& config();
void loadConfig();

// Appends "<process id>\t<text>" to the log file; whole lines, safe across processes.
void record(const std::wstring& text);

// The text of a VARIANT for the record: "BOOL:-1", "I4:17", "BSTR:C:\a.docx", "DISPATCH".
std::wstring describe(const VARIANT& value);

// The process ends once the last object is gone.
void objectCreated();
void objectDestroyed();

// One member of an automation object: its name, and its parameters in their positional
// order with the VARIANT type each must have.
struct Param {
    const wchar_t* name;
    VARTYPE type;
};
struct Member {
    const wchar_t* name;
    std::vector<Param> params;
};

// What a call brought, named arguments in the order the caller named them.
struct Call {
    const Member* member = nullptr;
    WORD flags = 0;
    std::vector<std::pair<std::wstring, VARIANT*>> args; // positional ones carry "#n"
    VARIANT* putValue = nullptr;
    const VARIANT* arg(const wchar_t* name) const;
};

// A refusal as automation reports it: DISP_E_EXCEPTION with a description (none when empty).
struct Refusal {
    std::wstring description;
};

// IDispatch by name over a member table; subclasses answer the calls.
class DispatchObject : public IDispatch {
public:
    DispatchObject(const wchar_t* className, const std::vector<Member>& members);
    virtual ~DispatchObject();
    DispatchObject(const DispatchObject&) = delete;
    DispatchObject& operator=(const DispatchObject&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* exception, UINT* argError) override;

protected:
    // Throws Refusal to fail the call; writes the result of gets and methods.
    virtual void answer(const Call& call, VARIANT* result) = 0;

private:
    LONG refs_ = 1;
    const wchar_t* className_;
    const std::vector<Member>& members_;
};

// The Application object that the class factory hands out.
IDispatch* createApplication();

} // namespace standin
