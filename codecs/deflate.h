#pragma once
// zlib streams shared by the PNG, TIFF, ICO and PDF writers.
#include <zlib.h>

#include <cstdint>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

// One zlib compression in progress and what it has produced so far. Users zero-fill
// stream, deflateInit it at level 6 and deflateEnd it when done (DeflateSession does both).
struct DeflateBuffer {
    z_stream stream{};
    std::vector<uint8_t> out;
};

// Opens the buffer's stream at level 6 and ends it when the session goes out of scope,
// also when an exception leaves. Throws "Not enough memory for this image." when zlib
// can't open the stream.
class DeflateSession {
public:
    explicit DeflateSession(DeflateBuffer& buffer);
    ~DeflateSession();
    DeflateSession(const DeflateSession&) = delete;
    DeflateSession& operator=(const DeflateSession&) = delete;

private:
    DeflateBuffer& buffer_;
};

void deflateAppend(DeflateBuffer& buffer, const uint8_t* data, uint32_t size);
void deflateFinish(DeflateBuffer& buffer);
std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data);
// The picture's rows PNG-filtered, each led by its filter byte, as one zlib stream.
// bytesPerPixel: 4 (RGBA), 3 (RGB, alpha dropped) or 1 (alpha alone).
std::vector<uint8_t> deflateFilteredRows(const Picture& picture, int bytesPerPixel);

} // namespace kestrove
