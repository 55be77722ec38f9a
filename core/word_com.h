#pragma once
// Owners for what Word automation hands out: a COM interface pointer and a VARIANT.
#include <windows.h>
#include <oaidl.h>

namespace kestrove {

// Holds one reference to a COM object and releases it when the owner ends.
template <class T>
class ComRef {
public:
    ComRef() = default;
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ~ComRef() { reset(); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // For a call that writes a new reference: whatever was held is released first.
    T** put()
    {
        reset();
        return &object_;
    }
    void reset()
    {
        if (object_) object_->Release();
        object_ = nullptr;
    }

private:
    T* object_ = nullptr;
};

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
