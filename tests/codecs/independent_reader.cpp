/*
 * Runs an outside probe script on a byte buffer and collects what it reports. The buffer is
 * written into a fresh temporary folder and the script is started through popen, with its error
 * output merged into the text read back. Each printed "key value" line becomes a fact, and the
 * RGBA pixels the script writes to a second file are loaded. Both files and the folder are removed
 * before returning.
 */
#include "independent_reader.h"

#ifndef _WIN32
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace kestrove::testing {

IndependentReading readIndependently(const std::string& kind, const std::vector<uint8_t>& file)
{
    IndependentReading reading;
    char folderTemplate[] = "/tmp/kestrove-reader-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    // If the folder cannot be made, the reading comes back with ok false, no output and no pixels.
    if (folder == nullptr)
        return reading;
    const std::string input = std::string(folder) + "/input";
    const std::string pixels = std::string(folder) + "/pixels.rgba";
    std::ofstream(input, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());

    const std::string command = "/usr/bin/python3 " KESTROVE_SOURCE_DIR "/tests/codecs/probe_picture.py " + kind +
                                " " + input + " " + pixels + " 2>&1";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            reading.output.append(buffer, got);
        // ok holds only when the script exits with status zero.
        reading.ok = pclose(pipe) == 0;
    }
    std::istringstream lines(reading.output);
    for (std::string line; std::getline(lines, line);) {
        // Splits at the first space only, so a value like "96 64" keeps its inner space.
        const size_t blank = line.find(' ');
        if (blank != std::string::npos)
            reading.facts[line.substr(0, blank)] = line.substr(blank + 1);
    }
    std::ifstream decoded(pixels, std::ios::binary);
    // If the script wrote no pixel file, rgba stays empty.
    reading.rgba.assign(std::istreambuf_iterator<char>(decoded), std::istreambuf_iterator<char>());

    std::remove(input.c_str());
    std::remove(pixels.c_str());
    rmdir(folder);
    return reading;
}

} // namespace kestrove::testing
#endif
