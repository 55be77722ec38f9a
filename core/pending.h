#pragma once
// For back-ends not built yet: they answer with a sentence for the user, so every
// branch of the conversion entry ends in a clear failure. Goes away with the last of them.
#include <string>

#include "core/failure.h"

namespace kestrove {

[[noreturn]] inline void notInThisBuild(const wchar_t* what)
{
    throw Failure{std::wstring(what) + L" isn't available in this build of Kestrove."};
}

} // namespace kestrove
