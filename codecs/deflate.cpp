// zlib streams drained through a fixed output window, and the PNG row filters that
// feed them one row at a time, so no second copy of a whole picture is ever held.
#include "codecs/deflate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/failure.h"

namespace kestrove {

namespace {

constexpr uInt windowSize = 65536;

[[noreturn]] void compressionFailed() { throw Failure{L"Compression failed."}; }

// Runs deflate into a window until it no longer fills it (or, when finishing, until the
// stream has ended), appending what each call produced.
void drain(DeflateBuffer& buffer, int flush)
{
    uint8_t window[windowSize];
    z_stream& stream = buffer.stream;
    for (;;) {
        stream.next_out = window;
        stream.avail_out = windowSize;
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR)
            compressionFailed();
        const uInt written = windowSize - stream.avail_out;
        buffer.out.insert(buffer.out.end(), window, window + written);
        const bool filled = stream.avail_out == 0;
        if (flush == Z_FINISH ? (result == Z_STREAM_END && !filled) : (!filled || written == 0))
            return;
    }
}

} // namespace

DeflateSession::DeflateSession(DeflateBuffer& buffer) : buffer_(buffer)
{
    buffer_.stream = z_stream{};
    if (deflateInit(&buffer_.stream, 6) != Z_OK)
        throw Failure{L"Not enough memory for this image."};
}

DeflateSession::~DeflateSession() { deflateEnd(&buffer_.stream); }

void deflateAppend(DeflateBuffer& buffer, const uint8_t* data, uint32_t size)
{
    // Nothing to add: on a fresh stream zlib would already emit its header here, and the
    // stream comes out the same when the header waits for the first real bytes.
    if (size == 0)
        return;
    // zlib never writes through next_in; its type just predates const.
    buffer.stream.next_in = const_cast<Bytef*>(data);
    buffer.stream.avail_in = size;
    drain(buffer, Z_NO_FLUSH);
}

void deflateFinish(DeflateBuffer& buffer)
{
    buffer.stream.next_in = nullptr;
    buffer.stream.avail_in = 0;
    drain(buffer, Z_FINISH);
}

std::vector<uint8_t> zlibCompress(const std::vector<uint8_t>& data)
{
    DeflateBuffer buffer;
    DeflateSession session(buffer);
    // One call for any real profile; inputs beyond 4 GiB go in 32-bit sized pieces.
    size_t done = 0;
    do {
        const size_t piece = std::min<size_t>(data.size() - done, std::numeric_limits<uint32_t>::max());
        deflateAppend(buffer, data.data() + done, static_cast<uint32_t>(piece));
        done += piece;
    } while (done < data.size());
    deflateFinish(buffer);
    return std::move(buffer.out);
}

namespace {

// The magnitude of a filtered byte read as signed: what the filter choice minimises.
inline uint32_t cost(uint8_t f) { return f < 128 ? f : 256u - f; }

inline uint8_t paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Each filter writes its type byte and the filtered row into out and returns the row's
// cost. x is the current row, b the prior row, n the row length and bpp the pixel size.
uint64_t filterNone(const uint8_t* x, const uint8_t*, size_t n, size_t, uint8_t* out)
{
    out[0] = 0;
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        out[i + 1] = x[i];
        sum += cost(x[i]);
    }
    return sum;
}

uint64_t filterSub(const uint8_t* x, const uint8_t*, size_t n, size_t bpp, uint8_t* out)
{
    out[0] = 1;
    uint32_t sum = 0;
    const size_t lead = std::min(bpp, n);
    for (size_t i = 0; i < lead; ++i) {
        out[i + 1] = x[i];
        sum += cost(x[i]);
    }
    for (size_t i = lead; i < n; ++i) {
        const uint8_t f = static_cast<uint8_t>(x[i] - x[i - bpp]);
        out[i + 1] = f;
        sum += cost(f);
    }
    return sum;
}

uint64_t filterUp(const uint8_t* x, const uint8_t* b, size_t n, size_t, uint8_t* out)
{
    out[0] = 2;
    uint32_t sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t f = static_cast<uint8_t>(x[i] - b[i]);
        out[i + 1] = f;
        sum += cost(f);
    }
    return sum;
}

uint64_t filterAverage(const uint8_t* x, const uint8_t* b, size_t n, size_t bpp, uint8_t* out)
{
    out[0] = 3;
    uint32_t sum = 0;
    const size_t lead = std::min(bpp, n);
    for (size_t i = 0; i < lead; ++i) {
        const uint8_t f = static_cast<uint8_t>(x[i] - (b[i] >> 1));
        out[i + 1] = f;
        sum += cost(f);
    }
    for (size_t i = lead; i < n; ++i) {
        const uint8_t f = static_cast<uint8_t>(x[i] - ((unsigned(x[i - bpp]) + b[i]) >> 1));
        out[i + 1] = f;
        sum += cost(f);
    }
    return sum;
}

uint64_t filterPaeth(const uint8_t* x, const uint8_t* b, size_t n, size_t bpp, uint8_t* out)
{
    out[0] = 4;
    uint32_t sum = 0;
    const size_t lead = std::min(bpp, n);
    // With nothing to the left (a = c = 0) the predictor is always b.
    for (size_t i = 0; i < lead; ++i) {
        const uint8_t f = static_cast<uint8_t>(x[i] - b[i]);
        out[i + 1] = f;
        sum += cost(f);
    }
    for (size_t i = lead; i < n; ++i) {
        const uint8_t f = static_cast<uint8_t>(x[i] - paeth(x[i - bpp], b[i], b[i - bpp]));
        out[i + 1] = f;
        sum += cost(f);
    }
    return sum;
}

using Filter = uint64_t (*)(const uint8_t*, const uint8_t*, size_t, size_t, uint8_t*);
constexpr Filter filters[] = {filterNone, filterSub, filterUp, filterAverage, filterPaeth};

} // namespace

std::vector<uint8_t> deflateFilteredRows(const Picture& picture, int bytesPerPixel)
{
    if (bytesPerPixel != 4 && bytesPerPixel != 3 && bytesPerPixel != 1)
        throw std::invalid_argument("deflateFilteredRows: bytes per pixel must be 4, 3 or 1");
    const size_t width = picture.width;
    const size_t bpp = static_cast<size_t>(bytesPerPixel);
    const size_t rowLength = width * bpp;
    const size_t stride = width * 4;

    // RGBA rows are filtered straight from the picture; narrower ones are gathered into
    // two row buffers that take turns as current and prior row.
    std::vector<uint8_t> rows(bpp == 4 ? rowLength : rowLength * 2);
    std::vector<uint8_t> zeroRow(bpp == 4 ? rowLength : 0);
    std::vector<uint8_t> candidates((rowLength + 1) * 2);
    uint8_t* current = rows.data();
    const uint8_t* prior = bpp == 4 ? zeroRow.data() : rows.data() + rowLength;
    uint8_t* best = candidates.data();
    uint8_t* spare = candidates.data() + rowLength + 1;

    DeflateBuffer buffer;
    DeflateSession session(buffer);
    for (size_t y = 0; y < picture.height; ++y) {
        const uint8_t* source = picture.pixels.data() + y * stride;
        const uint8_t* row = source;
        if (bpp == 3) {
            for (size_t x = 0; x < width; ++x) {
                current[x * 3] = source[x * 4];
                current[x * 3 + 1] = source[x * 4 + 1];
                current[x * 3 + 2] = source[x * 4 + 2];
            }
            row = current;
        } else if (bpp == 1) {
            for (size_t x = 0; x < width; ++x)
                current[x] = source[x * 4 + 3];
            row = current;
        }

        uint64_t bestCost = std::numeric_limits<uint64_t>::max();
        for (Filter filter : filters) {
            // Only a strictly smaller cost wins, so nothing can beat a row that costs 0.
            if (bestCost == 0)
                break;
            const uint64_t c = filter(row, prior, rowLength, bpp, spare);
            if (c < bestCost) {
                bestCost = c;
                std::swap(best, spare);
            }
        }
        deflateAppend(buffer, best, static_cast<uint32_t>(rowLength + 1));

        if (bpp == 4) {
            prior = row;
        } else {
            prior = current;
            current = current == rows.data() ? rows.data() + rowLength : rows.data();
        }
    }
    deflateFinish(buffer);
    return std::move(buffer.out);
}

} // namespace kestrove
