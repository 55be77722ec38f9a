/*
 * Implements the checked writes: each method gets its bytes from take, so the bounds check lives
 * in one place, and multi-byte values are split by shifts, so the byte order written never depends
 * on the machine's.
 */
#include "codecs/byte_cursor.h"

#include <cstring>
#include <stdexcept>

namespace kestrove {

uint8_t* ByteCursor::take(size_t count)
{
    // pos_ is compared first so the subtraction cannot wrap when the constructor got a start
    // beyond the end; a zero count at the very end passes.
    if (pos_ > out_.size() || count > out_.size() - pos_)
        throw std::logic_error("writer layout runs past the end of its output");
    uint8_t* at = out_.data() + pos_;
    pos_ += count;
    return at;
}

void ByteCursor::bytes(const uint8_t* data, size_t count)
{
    uint8_t* at = take(count);
    // The copy is skipped for zero bytes, when data need not point to anything.
    if (count != 0)
        std::memcpy(at, data, count);
}

void ByteCursor::text(std::string_view text)
{
    bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

void ByteCursor::zeros(size_t count)
{
    uint8_t* at = take(count);
    if (count != 0)
        std::memset(at, 0, count);
}

void ByteCursor::u8(uint8_t value)
{
    *take(1) = value;
}

void ByteCursor::le16(uint16_t value)
{
    uint8_t* at = take(2);
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void ByteCursor::le32(uint32_t value)
{
    uint8_t* at = take(4);
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * i));
}

void ByteCursor::be32(uint32_t value)
{
    uint8_t* at = take(4);
    for (int i = 0; i < 4; ++i)
        at[i] = uint8_t(value >> (8 * (3 - i)));
}

void ByteCursor::finish() const
{
    if (pos_ != out_.size())
        throw std::logic_error("writer layout ends before the end of its output");
}

} // namespace kestrove
