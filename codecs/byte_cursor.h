#pragma once
// The writers know the exact length of what they write: they size the output once and
// fill it through this cursor, which refuses to run past the end, and finally check that
// it stopped on the last byte. A miscounted layout then fails loudly instead of leaving
// stray bytes or reading past a buffer.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrove {

class ByteCursor {
public:
    // Writes into out from position start on; out must already have its final size.
    ByteCursor(std::vector<uint8_t>& out, size_t start = 0) : out_(out), pos_(start) {}
    ByteCursor(const ByteCursor&) = delete;
    ByteCursor& operator=(const ByteCursor&) = delete;

    void bytes(const uint8_t* data, size_t count);
    void bytes(const std::vector<uint8_t>& data) { bytes(data.data(), data.size()); }
    void text(std::string_view text);
    void zeros(size_t count);
    void u8(uint8_t value);
    void le16(uint16_t value);
    void le32(uint32_t value);
    void be32(uint32_t value);
    // Room for count bytes that the caller fills itself.
    uint8_t* take(size_t count);

    size_t position() const { return pos_; }
    // Throws std::logic_error unless the cursor stands exactly at the end of out.
    void finish() const;

private:
    std::vector<uint8_t>& out_;
    size_t pos_;
};

} // namespace kestrove
