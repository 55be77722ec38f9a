#pragma once
// The one exception of conversion errors: a complete sentence for the user.
#include <cstdint>
#include <string>

namespace kestrove {

// Deliberately not derived from std::exception: handlers for standard exceptions
// must not swallow a sentence meant for the user.
struct Failure {
    std::wstring message;
};

// The sentence for a Windows error code (as GetLastError returns it).
Failure windowsFailure(uint32_t code);

} // namespace kestrove
