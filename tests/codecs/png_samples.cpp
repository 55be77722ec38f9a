// Writes PNG files beside the pixels, profile and resolution they must give back, for an
// independent reader to check (check_png.py).
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "codecs/png.h"
#include "painted_picture.h"

using namespace kestrove;

namespace {

// Writes the bytes exactly as given, with no text-mode translation.
void save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

enum class Fill { noise, gradient, flat };

// Noise draws a random value for each channel, gradient derives each channel from x and y with its
// own weights, and flat gives the constant colour 0, 40, 80. Random draws follow the order in
// which paintedPicture calls the painter, so that order fixes the output.
Picture make(uint32_t width, uint32_t height, Fill fill, int alphaKind, std::mt19937& random)
{
    return paintedPicture(width, height, [&](uint32_t x, uint32_t y, uint8_t* p) {
        for (int k = 0; k < 3; ++k)
            p[k] = fill == Fill::noise      ? uint8_t(random())
                   : fill == Fill::gradient ? uint8_t(x * (k + 1) + y * (3 - k))
                                            : uint8_t(40 * k);
        // Alpha kind 2 punches fully transparent holes where x + y is a multiple of 3 and leaves
        // every other pixel opaque.
        p[3] = alphaKind == 0 ? 255 : alphaKind == 1 ? uint8_t(random()) : uint8_t((x + y) % 3 == 0 ? 0 : 255);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // Takes exactly one argument, the output folder, and returns 2 on any other count.
    if (argc != 2) {
        std::fprintf(stderr, "usage: png_samples FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    // A fixed seed makes the samples the same on every run.
    std::mt19937 random(77);
    struct Sample {
        const char* name;
        uint32_t width, height;
        Fill fill;
        int alphaKind; // 0 opaque, 1 random alpha, 2 holes
        size_t iccSize;
        double dpiX, dpiY;
    };
    // Sizes include odd ones such as 257x129. Resolutions include zero, and also 599.99 and 0.5,
    // which test rounding.
    const Sample samples[] = {
        {"one-pixel", 1, 1, Fill::noise, 0, 0, 0, 0},
        {"column", 1, 7, Fill::gradient, 1, 0, 72, 72},
        {"row", 7, 1, Fill::noise, 2, 0, 0, 0},
        {"three-by-two", 3, 2, Fill::noise, 0, 560, 300, 150},
        {"noise-alpha", 257, 129, Fill::noise, 1, 3144, 96, 96},
        {"noise-opaque", 301, 203, Fill::noise, 0, 0, 0, 0},
        {"gradient-holes", 333, 111, Fill::gradient, 2, 0, 600, 599.99},
        {"flat", 64, 48, Fill::flat, 0, 128, 0.5, 0.5},
    };
    for (const auto& s : samples) {
        Picture picture = make(s.width, s.height, s.fill, s.alphaKind, random);
        picture.icc.resize(s.iccSize);
        for (auto& b : picture.icc)
            b = uint8_t(random() % 16); // a compressible stand-in for a profile
        picture.dpiX = s.dpiX;
        picture.dpiY = s.dpiY;
        // Each sample gives four files sharing one base name: the PNG, the raw RGBA pixels, the
        // profile, and a text line with width, height, whether alpha was used, and both
        // resolutions.
        const std::string base = folder + "/" + s.name;
        save(base + ".png", writePng(picture));
        save(base + ".rgba", picture.pixels);
        save(base + ".icc", picture.icc);
        std::ofstream(base + ".txt") << picture.width << ' ' << picture.height << ' ' << (s.alphaKind != 0) << ' '
                                     << s.dpiX << ' ' << s.dpiY << '\n';
    }
    return 0;
}
