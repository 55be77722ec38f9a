#pragma once
// Read-only access to untrusted file bytes: every read is checked against the size,
// so a parser that miscounts gets zeros instead of reading past the buffer.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kestrove {

class ByteView {
public:
    ByteView(const uint8_t* data, size_t size) : data_(size ? data : nullptr), size_(data ? size : 0) {}

    size_t size() const { return size_; }
    // The address of byte `at`; only for ranges that has() accepted.
    const uint8_t* at(size_t offset) const { return data_ + offset; }

    // True when `count` bytes from `offset` lie inside the buffer (no overflow possible).
    bool has(uint64_t offset, uint64_t count) const { return offset <= size_ && count <= size_ - offset; }

    bool startsWith(uint64_t offset, const char* text, size_t length) const
    {
        return has(offset, length) && std::memcmp(data_ + offset, text, length) == 0;
    }

    // The bytes from `offset` on (none when it lies beyond the end).
    ByteView from(size_t offset) const { return offset <= size_ ? ByteView(data_ + offset, size_ - offset) : ByteView(nullptr, 0); }
    ByteView slice(size_t offset, size_t count) const { return has(offset, count) ? ByteView(data_ + offset, count) : ByteView(nullptr, 0); }

    uint8_t u8(uint64_t offset) const { return has(offset, 1) ? data_[offset] : 0; }

    uint16_t be16(uint64_t offset) const
    {
        if (!has(offset, 2)) return 0;
        return static_cast<uint16_t>(data_[offset] << 8 | data_[offset + 1]);
    }
    uint16_t le16(uint64_t offset) const
    {
        if (!has(offset, 2)) return 0;
        return static_cast<uint16_t>(data_[offset + 1] << 8 | data_[offset]);
    }
    uint32_t be32(uint64_t offset) const
    {
        if (!has(offset, 4)) return 0;
        return uint32_t(data_[offset]) << 24 | uint32_t(data_[offset + 1]) << 16 |
               uint32_t(data_[offset + 2]) << 8 | uint32_t(data_[offset + 3]);
    }
    uint32_t le32(uint64_t offset) const
    {
        if (!has(offset, 4)) return 0;
        return uint32_t(data_[offset + 3]) << 24 | uint32_t(data_[offset + 2]) << 16 |
               uint32_t(data_[offset + 1]) << 8 | uint32_t(data_[offset]);
    }
    uint16_t u16(uint64_t offset, bool bigEndian) const { return bigEndian ? be16(offset) : le16(offset); }
    uint32_t u32(uint64_t offset, bool bigEndian) const { return bigEndian ? be32(offset) : le32(offset); }

private:
    const uint8_t* data_;
    size_t size_;
};

} // namespace kestrove
