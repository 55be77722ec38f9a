// Area-average resize. Colour is averaged with the weights alpha × covered area, so
// transparent pixels lend no colour; alpha is the area-weighted mean of alpha.
//
// The spans of source columns and rows that each destination pixel covers, and their
// weights, are worked out once per column and once per row. Every destination pixel of
// a row then sums its source pixels row by row, left to right, in exactly the order and
// with exactly the double operations of the pixel-by-pixel definition, so the result is
// the same to the last bit, only without recomputing spans per pixel.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "codecs/picture.h"

namespace kestrove {

namespace {

// The source cells (columns or rows) one destination cell covers, with their weights.
struct Spans {
    std::vector<uint32_t> first; // first source cell per destination cell
    std::vector<uint32_t> count; // 0 when the destination cell covers nothing
    std::vector<size_t> offset;  // where its weights start in weights
    std::vector<double> weights;
};

Spans spansFor(uint32_t source, uint32_t destination)
{
    Spans spans;
    spans.first.resize(destination);
    spans.count.resize(destination);
    spans.offset.resize(destination);
    spans.weights.reserve(size_t(destination) * (size_t(std::ceil(double(source) / destination)) + 1));
    const double scale = double(source) / double(destination);
    for (uint32_t i = 0; i < destination; ++i) {
        const double start = i * scale;
        const double end = std::min((i + 1) * scale, double(source));
        const double firstCell = std::trunc(start);
        spans.offset[i] = spans.weights.size();
        if (firstCell >= source || end <= firstCell)
            continue;
        const auto first = static_cast<uint32_t>(firstCell);
        spans.first[i] = first;
        uint32_t cell = first;
        for (;;) {
            spans.weights.push_back(std::min(double(cell) + 1, end) - std::max(double(cell), start));
            ++spans.count[i];
            if (!(cell + 1 < source && double(cell) + 1 < end))
                break;
            ++cell;
        }
    }
    return spans;
}

// lround for the non-negative values met here: halves go away from zero. x − trunc(x)
// is exact for every value below 2^52, so this agrees with lround bit for bit.
inline uint8_t roundToByte(double x)
{
    const double whole = std::trunc(x);
    return static_cast<uint8_t>(static_cast<long>(whole) + (x - whole >= 0.5 ? 1 : 0));
}

struct Sums {
    double area, weight, r, g, b;
};

} // namespace

std::vector<uint8_t> resampleArea(const std::vector<uint8_t>& pixels, uint32_t srcWidth,
                                  uint32_t srcHeight, uint32_t dstWidth, uint32_t dstHeight)
{
    if (dstWidth == 0 || dstHeight == 0)
        return {};
    std::vector<uint8_t> out(size_t(dstWidth) * dstHeight * 4);
    const Spans columns = spansFor(srcWidth, dstWidth);
    const Spans rows = spansFor(srcHeight, dstHeight);
    std::vector<Sums> sums(dstWidth);
    const size_t srcStride = size_t(srcWidth) * 4;

    for (uint32_t i = 0; i < dstHeight; ++i) {
        std::fill(sums.begin(), sums.end(), Sums{0, 0, 0, 0, 0});
        for (uint32_t k = 0; k < rows.count[i]; ++k) {
            const double v = rows.weights[rows.offset[i] + k];
            const uint8_t* sourceRow = pixels.data() + (size_t(rows.first[i]) + k) * srcStride;
            for (uint32_t j = 0; j < dstWidth; ++j) {
                const uint8_t* p = sourceRow + size_t(columns.first[j]) * 4;
                const double* u = columns.weights.data() + columns.offset[j];
                Sums& s = sums[j];
                for (uint32_t c = 0; c < columns.count[j]; ++c, p += 4) {
                    const double area = u[c] * v;
                    const double w = p[3] * area;
                    s.area += area;
                    s.weight += w;
                    s.r += p[0] * w;
                    s.g += p[1] * w;
                    s.b += p[2] * w;
                }
            }
        }
        uint8_t* to = out.data() + size_t(i) * dstWidth * 4;
        for (uint32_t j = 0; j < dstWidth; ++j, to += 4) {
            const Sums& s = sums[j];
            if (s.weight > 0) {
                to[0] = roundToByte(s.r / s.weight);
                to[1] = roundToByte(s.g / s.weight);
                to[2] = roundToByte(s.b / s.weight);
            }
            to[3] = s.area > 0 ? roundToByte(s.weight / s.area) : 0;
        }
    }
    return out;
}

} // namespace kestrove
