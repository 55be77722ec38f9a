/*
 * Builds VARIANT arguments and makes one late-bound IDispatch call with them. invokeNamed resolves
 * the member and argument names in one GetIDsOfNames call, reverses the values into the order
 * Invoke expects, and clears every argument value afterwards, also when name lookup fails.
 */
#include "core/word_automation.h"

#include <oleauto.h>

namespace kestrove {

NamedArg namedBool(const wchar_t* name, bool value)
{
    NamedArg arg{name, {}};
    // The VARIANT starts empty before its type and value are set.
    VariantInit(&arg.value);
    arg.value.vt = VT_BOOL;
    arg.value.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return arg;
}

NamedArg namedInt(const wchar_t* name, int32_t value)
{
    NamedArg arg{name, {}};
    VariantInit(&arg.value);
    arg.value.vt = VT_I4;
    arg.value.lVal = value;
    return arg;
}

NamedArg namedString(const wchar_t* name, const std::wstring& value)
{
    NamedArg arg{name, {}};
    VariantInit(&arg.value);
    arg.value.vt = VT_BSTR;
    arg.value.bstrVal = SysAllocString(value.c_str());
    return arg;
}

HRESULT invokeNamed(IDispatch* object, WORD flags, const wchar_t* member, std::vector<NamedArg> args,
                    VARIANT* result, std::wstring* error)
{
    const bool put = flags == DISPATCH_PROPERTYPUT;
    // names[0] is the member and the argument names follow in order, so ids[k + 1] belongs to
    // args[k]; a property put looks up only the member.
    std::vector<LPOLESTR> names{const_cast<LPOLESTR>(member)};
    if (!put)
        for (const NamedArg& arg : args) names.push_back(const_cast<LPOLESTR>(arg.name));
    std::vector<DISPID> ids(names.size());
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names.data(), static_cast<UINT>(names.size()),
                                       LOCALE_USER_DEFAULT, ids.data());
    if (FAILED(hr)) {
        for (NamedArg& arg : args) VariantClear(&arg.value);
        return hr;
    }

    // COM takes the arguments last-first; the copies now own the values.
    const size_t count = args.size();
    std::vector<VARIANT> values(count);
    std::vector<DISPID> namedIds;
    for (size_t i = 0; i < count; ++i) {
        values[i] = args[count - 1 - i].value;
        // Reversing both lists keeps each value beside its own id: with two arguments, values[0]
        // is args[1] and namedIds[0] is ids[2].
        if (!put) namedIds.push_back(ids[count - i]);
    }
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params{};
    params.rgvarg = count ? values.data() : nullptr;
    params.cArgs = static_cast<UINT>(count);
    if (put) {
        // A put's value goes under DISPID_PROPERTYPUT rather than under a looked-up name.
        params.rgdispidNamedArgs = &putId;
        params.cNamedArgs = 1;
    } else {
        params.rgdispidNamedArgs = count ? namedIds.data() : nullptr;
        params.cNamedArgs = static_cast<UINT>(count);
    }

    EXCEPINFO exception{};
    hr = object->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result, &exception, nullptr);
    if (hr == DISP_E_EXCEPTION && error && exception.bstrDescription)
        *error = std::wstring(exception.bstrDescription, SysStringLen(exception.bstrDescription));
    // EXCEPINFO starts zeroed, so these frees run whatever Invoke returned; SysFreeString does
    // nothing with null.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // The reversed copies own the argument values from the reversal on, so they are the ones
    // released.
    for (VARIANT& value : values) VariantClear(&value);
    return hr;
}

} // namespace kestrove
