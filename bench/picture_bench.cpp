// Times the picture operations, the PNG writer and the JPG and WebP encoders on a synthetic
// 24-megapixel photo and prints the median of several runs of each. Built by bench/run.sh without sanitizers.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "codecs/deflate.h"
#include "codecs/jpeg.h"
#include "codecs/picture.h"
#include "codecs/png.h"
#include "codecs/webp.h"

#include <zlib.h>

using namespace kestrove;

namespace {

// Smooth shapes with fine noise, so the filters and zlib meet something like a photo
// rather than flat colour or pure noise.
Picture syntheticPhoto(uint32_t width, uint32_t height, bool alpha)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(size_t(width) * height * 4);
    std::mt19937 random(12345);
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* p = picture.pixels.data() + size_t(y) * width * 4;
        for (uint32_t x = 0; x < width; ++x, p += 4) {
            const double fx = double(x) / width, fy = double(y) / height;
            const int noise = int(random() % 9) - 4;
            const double r = 128 + 100 * std::sin(fx * 7 + fy * 3);
            const double g = 128 + 90 * std::cos(fx * 4 - fy * 6);
            const double b = 128 + 80 * std::sin((fx + fy) * 9);
            p[0] = uint8_t(std::clamp(int(r) + noise, 0, 255));
            p[1] = uint8_t(std::clamp(int(g) + noise, 0, 255));
            p[2] = uint8_t(std::clamp(int(b) + noise, 0, 255));
            // A soft-edged vignette: opaque middle, translucent rim, clear corners.
            const double d = std::hypot(fx - 0.5, fy - 0.5) * 2;
            p[3] = alpha ? uint8_t(std::clamp(int((1.3 - d) * 600), 0, 255)) : 255;
        }
    }
    return picture;
}

// Median milliseconds of runs calls of work; prepare runs untimed before each call.
double medianMs(int runs, const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The slow encoders get as many runs as fit in a time budget (at least one, at most
// runs), so a whole bench run stays within minutes; the count used is printed.
double medianMsWithin(int runs, double budgetMs, int& used, const std::function<void()>& work)
{
    std::vector<double> times;
    double spent = 0;
    while (int(times.size()) < runs && (times.empty() || spent < budgetMs)) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        spent += times.back();
    }
    used = int(times.size());
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
}

void report(const char* what, double ms, double megapixels)
{
    std::printf("%-34s %9.1f ms  %7.1f MP/s\n", what, ms, megapixels / (ms / 1000));
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each row as soon as it is measured
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const uint32_t width = 6000, height = 4000;
    const double mp = width * double(height) / 1e6;
    const Picture opaque = syntheticPhoto(width, height, false);
    const Picture translucent = syntheticPhoto(width, height, true);
    std::printf("synthetic photo %ux%u (%.0f MP), median of %d runs\n", width, height, mp, runs);

    const auto nothing = [] {};
    // Baselines that say what the machine itself costs: fresh memory (every operation
    // returns a new buffer) and, further down, zlib alone at the writer's level.
    std::vector<uint8_t> fresh;
    report("baseline: fresh 96 MB buffer", medianMs(runs, [&] { std::vector<uint8_t>().swap(fresh); }, [&] { fresh.assign(opaque.pixels.size(), 0); }), mp);
    std::vector<uint8_t>().swap(fresh);
    std::vector<uint8_t> resized;
    report("resampleArea 50 %", medianMs(runs, nothing, [&] { resized = resampleArea(opaque.pixels, width, height, 3000, 2000); }), mp);
    report("resampleArea 25 %", medianMs(runs, nothing, [&] { resized = resampleArea(opaque.pixels, width, height, 1500, 1000); }), mp);

    Picture turned;
    for (int o : {6, 3, 8}) {
        char label[40];
        std::snprintf(label, sizeof label, "applyOrientation %d", o);
        report(label, medianMs(runs, [&] { turned = opaque; turned.orientation = o; }, [&] { applyOrientation(turned); }), mp);
    }

    bool any = false;
    report("hasTransparency (opaque, full scan)", medianMs(runs, nothing, [&] { any = hasTransparency(opaque); }), mp);
    report("flattenOnWhite (vignette)", medianMs(runs, [&] { turned = translucent; }, [&] { flattenOnWhite(turned); }), mp);

    std::vector<uint8_t> png;
    {
        // The filtered rows the writer compresses, recovered once, untimed, so zlib can be
        // timed alone on exactly the bytes the writer feeds it.
        const std::vector<uint8_t> stream = deflateFilteredRows(opaque, 3);
        std::vector<uint8_t> rows(size_t(height) * (size_t(width) * 3 + 1));
        uLongf rowsSize = uLongf(rows.size());
        uncompress(rows.data(), &rowsSize, stream.data(), uLong(stream.size()));
        uLongf size = compressBound(uLong(rows.size()));
        png.resize(size);
        report("baseline: zlib alone, filtered RGB", medianMs(1, nothing, [&] {
            uLongf used = size;
            compress2(png.data(), &used, rows.data(), uLong(rows.size()), 6);
        }), mp);
    }
    const int pngRuns = std::max(1, runs / 2 * 2 - 1); // odd, so the median is one run
    report("writePng opaque (RGB)", medianMs(pngRuns, nothing, [&] { png = writePng(opaque); }), mp);
    std::printf("%-34s %9.1f MB\n", "  file size", png.size() / 1e6);
    report("writePng with alpha (RGBA)", medianMs(pngRuns, nothing, [&] { png = writePng(translucent); }), mp);
    std::printf("%-34s %9.1f MB\n", "  file size", png.size() / 1e6);

    // The two JPG settings the program writes: 92 at 4:4:4, and 70 progressive at 4:2:0.
    std::vector<uint8_t> jpeg;
    report("encodeJpeg 92, 4:4:4", medianMs(runs, nothing, [&] { jpeg = encodeJpeg(opaque, 92, false); }), mp);
    std::printf("%-34s %9.1f MB\n", "  file size", jpeg.size() / 1e6);
    report("encodeJpeg 70 progressive, 4:2:0", medianMs(runs, nothing, [&] { jpeg = encodeJpeg(opaque, 70, true); }), mp);
    std::printf("%-34s %9.1f MB\n", "  file size", jpeg.size() / 1e6);

    std::vector<uint8_t> webp;
    const double webpBudgetMs = 60000;
    for (const bool lossless : {false, true}) {
        for (const Picture* picture : {&opaque, &translucent}) {
            char label[48];
            std::snprintf(label, sizeof label, "encodeWebp %s %s", lossless ? "lossless" : "lossy",
                          picture == &opaque ? "opaque" : "with alpha");
            int used = 0;
            const double ms = medianMsWithin(runs, webpBudgetMs, used, [&] { webp = encodeWebp(*picture, lossless); });
            report(label, ms, mp);
            std::printf("%-34s %9.1f MB  (%d run%s)\n", "  file size", webp.size() / 1e6, used, used == 1 ? "" : "s");
        }
    }
    if (any)
        std::printf("the opaque photo was found transparent\n");
    return 0;
}
