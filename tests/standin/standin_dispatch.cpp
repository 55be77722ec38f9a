/*
 * Implements IDispatch by name over a fixed member table: each late-bound call becomes a Call,
 * which a subclass answers, and VARIANTs are formatted for the log. GetIDsOfNames hands out member
 * ids from 1 and parameter ids from 0, and Invoke relies on the same numbering to find the member
 * and to name each named argument. Every call is logged before it is answered. A Refusal, thrown
 * by the type check or by answer, becomes DISP_E_EXCEPTION carrying its description. Each object
 * counts itself through objectCreated and objectDestroyed, and the server quits when the count
 * reaches zero.
 */
#include <windows.h>
#include <oleauto.h>

#include <cwchar>

#include "standin.h"

namespace standin {
namespace {

// Names only a few types. Any other type appears as "VT" followed by its number, so VT_R8 shows as
// "VT5".
std::wstring typeName(VARTYPE type)
{
    switch (type) {
    case VT_BOOL: return L"BOOL";
    case VT_I4: return L"I4";
    case VT_BSTR: return L"BSTR";
    case VT_DISPATCH: return L"DISPATCH";
    case VT_EMPTY: return L"EMPTY";
    default: return L"VT" + std::to_wstring(type);
    }
}

} // namespace

std::wstring describe(const VARIANT& value)
{
    switch (value.vt) {
    // VARIANT_TRUE is -1, so a true BOOL logs as "BOOL:-1".
    case VT_BOOL: return L"BOOL:" + std::to_wstring(value.boolVal);
    case VT_I4: return L"I4:" + std::to_wstring(value.lVal);
    // A null BSTR logs as an empty text.
    case VT_BSTR: return L"BSTR:" + std::wstring(value.bstrVal ? value.bstrVal : L"");
    default: return typeName(value.vt);
    }
}

const VARIANT* Call::arg(const wchar_t* name) const
{
    // The first match wins. Positional arguments are named "#0", "#1" and so on, so a lookup by
    // parameter name finds only named arguments.
    for (const auto& [argName, value] : args)
        if (argName == name) return value;
    return nullptr;
}

DispatchObject::DispatchObject(const wchar_t* className, const std::vector<Member>& members)
    : className_(className), members_(members)
{
    // The object is counted from construction, so an object that is released without ever reaching
    // a caller still takes part in the server's exit.
    objectCreated();
}

DispatchObject::~DispatchObject() { objectDestroyed(); }

HRESULT DispatchObject::QueryInterface(REFIID iid, void** object)
{
    if (!object) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DispatchObject::AddRef() { return InterlockedIncrement(&refs_); }

ULONG DispatchObject::Release()
{
    LONG left = InterlockedDecrement(&refs_);
    // Deleting at zero runs the destructor, which reports the object's end to the live count.
    if (left == 0) delete this;
    return left;
}

HRESULT DispatchObject::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT DispatchObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    *info = nullptr;
    return E_NOTIMPL;
}

// Member ids are their places in the table; parameter ids their positional places.
HRESULT DispatchObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    HRESULT hr = S_OK;
    const Member* member = nullptr;
    // All ids start unknown, so the caller can see which names failed.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (size_t m = 0; m < members_.size(); ++m) {
        // Matching ignores case, and if two table entries share a name, the later one wins. Ids
        // are the table index plus one, so the first member is 1.
        if (count > 0 && _wcsicmp(members_[m].name, names[0]) == 0) {
            member = &members_[m];
            ids[0] = static_cast<DISPID>(m + 1);
        }
    }
    if (!member) {
        // An unknown member name is logged and fails the whole lookup before any argument name is
        // looked at.
        record(std::wstring(className_) + L"." + (count ? names[0] : L"") + L" unknown name");
        return DISP_E_UNKNOWNNAME;
    }
    // Parameter ids are positions in the member's params list, starting at 0. An unknown argument
    // name is logged and makes the result fail, but the remaining names still receive their ids.
    for (UINT i = 1; i < count; ++i) {
        for (size_t p = 0; p < member->params.size(); ++p)
            if (_wcsicmp(member->params[p].name, names[i]) == 0) ids[i] = static_cast<DISPID>(p);
        if (ids[i] == DISPID_UNKNOWN) {
            record(std::wstring(className_) + L"." + member->name + L" unknown argument " + names[i]);
            hr = DISP_E_UNKNOWNNAME;
        }
    }
    return hr;
}

HRESULT DispatchObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                               EXCEPINFO* exception, UINT*)
{
    // Any id outside 1 to the table size, DISPID_UNKNOWN included, is refused as an unknown
    // member.
    if (id < 1 || static_cast<size_t>(id) > members_.size()) return DISP_E_MEMBERNOTFOUND;
    Call call;
    call.member = &members_[id - 1];
    call.flags = flags;
    std::wstring text = std::wstring(className_) + L"." + call.member->name;
    if (flags & DISPATCH_PROPERTYPUT) {
        // A property put must carry exactly one argument, named DISPID_PROPERTYPUT. Anything else
        // is refused before it is logged.
        if (params->cArgs != 1 || params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_BADPARAMCOUNT;
        call.putValue = &params->rgvarg[0];
        text += L" put " + describe(*call.putValue);
    } else {
        const bool method = flags & DISPATCH_METHOD;
        // A get without arguments logs as "Class.Name get", a get with arguments as "Class.Name
        // get(...)", and a method as "Class.Name(...)".
        if (!method && params->cArgs == 0) text += L" get";
        else text += method ? L"(" : L" get(";
        // Positional arguments sit at the end of rgvarg, the named ones before them;
        // both are stored last-first.
        const UINT positional = params->cArgs - params->cNamedArgs;
        // This restores the caller's order: with cArgs 3 and cNamedArgs 1, #0 is rgvarg[2] and #1
        // is rgvarg[1].
        for (UINT k = 0; k < positional; ++k)
            call.args.emplace_back(L"#" + std::to_wstring(k), &params->rgvarg[params->cArgs - 1 - k]);
        // Walking the named ids from last to first restores the order the caller named them in. A
        // named id outside the member's params fails the call without logging it.
        for (UINT i = params->cNamedArgs; i-- > 0;) {
            DISPID p = params->rgdispidNamedArgs[i];
            if (p < 0 || static_cast<size_t>(p) >= call.member->params.size()) return DISP_E_PARAMNOTFOUND;
            call.args.emplace_back(call.member->params[p].name, &params->rgvarg[i]);
        }
        // A method M of class C with one BSTR positional argument logs as "C.M(#0=BSTR:...)", with
        // the argument's text after the colon.
        for (size_t a = 0; a < call.args.size(); ++a)
            text += (a ? L", " : L"") + call.args[a].first + L"=" + describe(*call.args[a].second);
        if (method || params->cArgs) text += L")";
    }
    record(text);

    std::wstring refusal;
    bool refused = false;
    // Only named arguments can match a parameter name, so positional ones, named "#n", reach
    // answer without a type check.
    try {
        // The types the caller must use, as the real server documents them.
        for (const auto& [name, value] : call.args)
            for (const Param& p : call.member->params)
                if (name == p.name && value->vt != p.type)
                    throw Refusal{L"Type mismatch: " + name + L" must be " + typeName(p.type) + L"."};
        // The result is cleared before answer runs, so a call that answer leaves alone returns
        // VT_EMPTY.
        if (result) VariantInit(result);
        answer(call, result);
    } catch (const Refusal& r) {
        refused = true;
        refusal = r.description;
    }
    if (!refused) return S_OK;
    // The refusal gets a log line of its own after the call's line.
    record(std::wstring(className_) + L"." + call.member->name + L" refused: " + refusal);
    // EXCEPINFO is filled only when the caller passed one. Its description stays null when the
    // refusal had none.
    if (exception) {
        *exception = EXCEPINFO{};
        exception->wCode = 1001;
        exception->bstrSource = SysAllocString(L"Word stand-in");
        if (!refusal.empty()) exception->bstrDescription = SysAllocString(refusal.c_str());
    }
    return DISP_E_EXCEPTION;
}

} // namespace standin
