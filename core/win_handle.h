#pragma once
// Owner of a Windows kernel handle: closed exactly once, when the owner ends.
#include <windows.h>

namespace kestrove {

class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~UniqueHandle() { reset(); }

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE release()
    {
        HANDLE handle = handle_;
        handle_ = nullptr;
        return handle;
    }
    void reset(HANDLE handle = nullptr)
    {
        if (handle_) CloseHandle(handle_);
        handle_ = handle;
    }
    // Closes now and reports whether the close itself succeeded.
    bool close()
    {
        HANDLE handle = release();
        return handle == nullptr || CloseHandle(handle) != 0;
    }

private:
    HANDLE handle_ = nullptr;
};

} // namespace kestrove
