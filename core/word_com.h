#pragma once
// Owners for what Word automation hands out: COM interface pointers and VARIANTs.
#include <windows.h>
#include <oaidl.h>

#include "core/com_ptr.h"

namespace kestrove {

// A VARIANT cleared when its owner ends.
class Variant {
public:
    Variant() { VariantInit(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { VariantClear(&value_); }

    VARIANT* get() { return &value_; }
    const VARIANT& operator*() const { return value_; }
    const VARIANT* operator->() const { return &value_; }

private:
    VARIANT value_;
};

} // namespace kestrove
