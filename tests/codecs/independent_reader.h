#pragma once
// Decodes an output with readers that share no code with Kestrove (Pillow for JPEG,
// avifdec for AVIF). Native build only: the readers are Debian programs.
#ifndef _WIN32
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kestrove::testing {

struct IndependentReading {
    bool ok = false;
    std::string output;                       // everything the reader printed, for failure messages
    std::map<std::string, std::string> facts; // "key value" lines
    std::vector<uint8_t> rgba;

    std::string fact(const std::string& key) const
    {
        auto found = facts.find(key);
        return found == facts.end() ? std::string("(missing)") : found->second;
    }
};

// kind is "jpeg" or "avif".
IndependentReading readIndependently(const std::string& kind, const std::vector<uint8_t>& file);

} // namespace kestrove::testing
#endif
