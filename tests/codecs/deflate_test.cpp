/*
 * Checks the zlib helpers against zlib itself. zlibCompress must match byte for byte what
 * compress2 makes in one shot at level 6. deflateAppend must join pieces of any length into one
 * valid stream inside a DeflateSession ended by deflateFinish, and must fail with a sentence
 * without a session. deflateFilteredRows must store rows filtered exactly as a plain reference
 * computes them. Every result is checked by inflating it again with inflateAll.
 */
#include "codecs/deflate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "core/failure.h"

namespace kestrove {
namespace {

// Inflates the whole input through a 4 KiB window, appending whatever each call produced, until
// inflate stops returning Z_OK. The stream must then have ended and used up every input byte.
std::vector<uint8_t> inflateAll(const std::vector<uint8_t>& compressed)
{
    z_stream stream{};
    EXPECT_EQ(inflateInit(&stream), Z_OK);
    std::vector<uint8_t> out;
    uint8_t window[4096];
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    int result = Z_OK;
    do {
        stream.next_out = window;
        stream.avail_out = sizeof window;
        result = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), window, window + (sizeof window - stream.avail_out));
    } while (result == Z_OK);
    EXPECT_EQ(result, Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u) << "bytes after the end of the zlib stream";
    inflateEnd(&stream);
    return out;
}

// What zlib's one-shot compress2 makes at level 6: the streaming helpers must give the
// same bytes however the output is windowed.
std::vector<uint8_t> oneShot(const std::vector<uint8_t>& data)
{
    // compressBound gives a buffer large enough for any input, and the vector is then shrunk to
    // the bytes actually written.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

std::vector<uint8_t> randomBytes(size_t size, uint32_t seed, int range = 256)
{
    // A fixed seed gives the same bytes on each run; range limits values to 0 .. range - 1, which
    // makes smoother data.
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes)
        b = static_cast<uint8_t>(random() % range);
    return bytes;
}

TEST(ZlibCompress, GivesTheOneShotStreamForSmallAndMultiWindowInputs)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one byte", {42}},
        {"text", std::vector<uint8_t>(100000, 'a')},
        // Incompressible data overflows the 64 KiB window many times.
        {"random 1 MB", randomBytes(1 << 20, 7)},
        {"exactly one window", randomBytes(65536, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto compressed = zlibCompress(c.data);
        EXPECT_EQ(compressed, oneShot(c.data));
        EXPECT_EQ(inflateAll(compressed), c.data);
    }
}

TEST(DeflateAppend, PiecesOfAnyLengthIncludingNoneMakeOneStream)
{
    const auto data = randomBytes(300000, 3, 16);
    DeflateBuffer buffer;
    {
        DeflateSession session(buffer);
        // A null pointer with length zero is accepted and produces no output yet.
        deflateAppend(buffer, nullptr, 0);
        EXPECT_TRUE(buffer.out.empty());
        std::mt19937 random(11);
        size_t done = 0;
        while (done < data.size()) {
            // random() % 20000 can be zero, so empty pieces also occur mid-stream; min keeps the
            // last piece from running past the end.
            const size_t piece = std::min<size_t>(data.size() - done, random() % 20000);
            deflateAppend(buffer, data.data() + done, static_cast<uint32_t>(piece));
            done += piece;
        }
        // deflateFinish is called while the session is still in scope, and the output is inflated
        // only after the block closes.
        deflateFinish(buffer);
    }
    EXPECT_EQ(inflateAll(buffer.out), data);
}

TEST(DeflateAppend, AStreamThatWasNeverOpenedFailsWithASentence)
{
    const uint8_t byte = 1;
    // Without a DeflateSession around the buffer, both calls must throw Failure with the same
    // sentence.
    DeflateBuffer buffer;
    try {
        deflateAppend(buffer, &byte, 1);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message, L"Compression failed.");
    }
    try {
        deflateFinish(buffer);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.message, L"Compression failed.");
    }
}

Picture pictureOf(uint32_t width, uint32_t height, std::vector<uint8_t> pixels)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}

// The rows as the writer must filter them, computed the plain way: every filter in full,
// the cheapest kept, ties to the lower type.
std::vector<uint8_t> referenceFilteredRows(const Picture& picture, int bpp)
{
    // With bpp 1 only the alpha byte of each pixel is taken; otherwise the first bpp channels are.
    // prior starts as zeros, so Up and Paeth on the first row predict from zero.
    const size_t n = size_t(picture.width) * bpp;
    std::vector<uint8_t> out, prior(n, 0), row(n);
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            const uint8_t* p = &picture.pixels[(size_t(y) * picture.width + x) * 4];
            if (bpp == 1)
                row[x] = p[3];
            else
                for (int k = 0; k < bpp; ++k)
                    row[x * bpp + k] = p[k];
        }
        std::vector<uint8_t> bestRow;
        uint64_t bestCost = UINT64_MAX;
        // Types 0 to 4 are PNG's None, Sub, Up, Average and Paeth. a and c are 0 for the first bpp
        // bytes of a row.
        for (int type = 0; type < 5; ++type) {
            std::vector<uint8_t> f{uint8_t(type)};
            uint64_t cost = 0;
            for (size_t i = 0; i < n; ++i) {
                const int a = i >= size_t(bpp) ? row[i - bpp] : 0;
                const int b = prior[i];
                const int c = i >= size_t(bpp) ? prior[i - bpp] : 0;
                int predictor = 0;
                if (type == 1) predictor = a;
                if (type == 2) predictor = b;
                if (type == 3) predictor = (a + b) / 2;
                if (type == 4) {
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                }
                const uint8_t v = uint8_t(row[i] - predictor);
                f.push_back(v);
                // The cost treats each filtered byte as signed and sums the magnitudes, so 255
                // costs 1 and 128 costs 128.
                cost += v < 128 ? v : 256 - v;
            }
            // Strict less-than keeps the lower type on a tie. For example, the first all-white row
            // three pixels wide costs 3 under both Sub and Paeth, so Sub (1) wins.
            if (cost < bestCost) {
                bestCost = cost;
                bestRow = f;
            }
        }
        out.insert(out.end(), bestRow.begin(), bestRow.end());
        prior = row;
    }
    return out;
}

std::vector<int> filterTypes(const std::vector<uint8_t>& filtered, size_t rowLength)
{
    std::vector<int> types;
    for (size_t i = 0; i < filtered.size(); i += rowLength + 1)
        types.push_back(filtered[i]);
    return types;
}

TEST(DeflateFilteredRows, MatchesThePlainFilterChoiceOnRandomPictures)
{
    struct Case {
        uint32_t width, height;
        int range; // small ranges make smooth pictures where every filter gets its turn
    };
    const Case cases[] = {{1, 1, 256}, {1, 9, 256}, {9, 1, 256}, {3, 2, 256}, {17, 13, 8},
                          {64, 40, 4}, {33, 7, 256}, {200, 150, 3}};
    uint32_t seed = 1;
    for (const auto& c : cases) {
        // The seed changes per case so every picture differs, and all three bpp values filter the
        // same picture.
        const Picture picture = pictureOf(c.width, c.height, randomBytes(size_t(c.width) * c.height * 4, seed++, c.range));
        for (int bpp : {4, 3, 1}) {
            SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " bpp " + std::to_string(bpp));
            EXPECT_EQ(inflateAll(deflateFilteredRows(picture, bpp)), referenceFilteredRows(picture, bpp));
        }
    }
}

TEST(DeflateFilteredRows, FilterChoiceOnFlatPictures)
{
    struct Case {
        const char* name;
        uint32_t width, height;
        uint8_t value;
        std::vector<int> types;
    };
    // From the second row of a white picture on, Up predicts every byte exactly from the row
    // above, cost 0. One pixel wide, there is no left neighbour, so all five types cost 3 on the
    // first row and None wins the tie.
    const Case cases[] = {
        {"all black: None everywhere", 3, 3, 0, {0, 0, 0}},
        {"all white, three wide: Sub, then Up", 3, 3, 255, {1, 2, 2}},
        {"all white, one wide: None first", 1, 3, 255, {0, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> pixels(size_t(c.width) * c.height * 4, c.value);
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;
        const auto filtered = inflateAll(deflateFilteredRows(pictureOf(c.width, c.height, pixels), 3));
        EXPECT_EQ(filterTypes(filtered, c.width * 3), c.types);
    }
}

TEST(DeflateFilteredRows, NoRowsGiveAnEmptyStreamAndEmptyRowsOnlyTheirTypeByte)
{
    EXPECT_TRUE(inflateAll(deflateFilteredRows(pictureOf(5, 0, {}), 4)).empty());
    // Height 0 gives no rows at all. Width 0 still gives one row per line, each holding only its
    // type byte 0.
    EXPECT_EQ(inflateAll(deflateFilteredRows(pictureOf(0, 3, {}), 4)), (std::vector<uint8_t>{0, 0, 0}));
}

} // namespace
} // namespace kestrove
