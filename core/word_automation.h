#pragma once
// Late-bound calls with named arguments on an IDispatch, as Word automation expects.
#include <windows.h>
#include <oaidl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kestrove {

// One argument of a late-bound call. The VARIANT belongs to the argument until the call
// takes it over.
struct NamedArg {
    const wchar_t* name; // not used in property puts
    VARIANT value;
};

NamedArg namedBool(const wchar_t* name, bool value);
NamedArg namedInt(const wchar_t* name, int32_t value);
// The string is copied into a BSTR that the call frees.
NamedArg namedString(const wchar_t* name, const std::wstring& value);

// One late-bound call: flags is DISPATCH_METHOD, DISPATCH_PROPERTYGET or
// DISPATCH_PROPERTYPUT. Every argument is passed by name, except the value of a property
// put. The argument values are released whatever the outcome. result and error may be
// null; error receives the object's description of a DISP_E_EXCEPTION, when it gave one.
HRESULT invokeNamed(IDispatch* object, WORD flags, const wchar_t* member, std::vector<NamedArg> args,
                    VARIANT* result, std::wstring* error);

} // namespace kestrove
