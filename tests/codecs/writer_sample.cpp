// Writes files with the program's writers for the independent readers of
// check_writers.py. Reads one job per line from the file named on the command line;
// all names are relative to the working folder, so the tool runs alike natively and
// under Wine.
//   pixels bmp|tiff|ico|pdf WIDTH HEIGHT DPIX DPIY RGBA_FILE ICC_FILE|- OUT_FILE
//   jpeg WIDTH HEIGHT COMPONENTS DPIX DPIY JPEG_FILE ICC_FILE|- OUT_FILE
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "codecs/bmp.h"
#include "codecs/ico.h"
#include "codecs/pdf.h"
#include "codecs/tiff.h"
#include "core/failure.h"

namespace {

using namespace kestrove;

std::vector<uint8_t> readAll(const std::string& name)
{
    if (name == "-")
        return {};
    std::ifstream in(name, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + name);
}

std::vector<uint8_t> runJob(std::istringstream& job, const std::string& kind, std::string& outName)
{
    if (kind == "pixels") {
        std::string format, rgbaName, iccName;
        Picture picture;
        job >> format >> picture.width >> picture.height >> picture.dpiX >> picture.dpiY >> rgbaName >> iccName >>
            outName;
        picture.pixels = readAll(rgbaName);
        picture.icc = readAll(iccName);
        if (format == "bmp")
            return writeBmp(picture);
        if (format == "tiff")
            return writeTiff(picture);
        if (format == "ico")
            return writeIco(picture);
        if (format == "pdf")
            return writePdfFromPixels(picture);
        throw std::runtime_error("unknown format " + format);
    }
    if (kind == "jpeg") {
        int width = 0, height = 0, components = 0;
        double dpiX = 0, dpiY = 0;
        std::string jpegName, iccName;
        job >> width >> height >> components >> dpiX >> dpiY >> jpegName >> iccName >> outName;
        return writePdfFromJpeg(readAll(jpegName), width, height, components, dpiX, dpiY, readAll(iccName));
    }
    throw std::runtime_error("unknown job " + kind);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: writer_sample JOBS_FILE\n");
        return 2;
    }
    std::ifstream jobs(argv[1]);
    std::string line;
    int failures = 0;
    while (std::getline(jobs, line)) {
        std::istringstream job(line);
        std::string kind, outName;
        if (!(job >> kind))
            continue;
        try {
            const std::vector<uint8_t> bytes = runJob(job, kind, outName);
            writeAll(outName, bytes);
        } catch (const Failure& failure) {
            std::fprintf(stderr, "%s: %ls\n", line.c_str(), failure.message.c_str());
            ++failures;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", line.c_str(), error.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
