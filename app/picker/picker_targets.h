#pragma once
// The targets the picker offers for one kind of source.
#include <vector>

#include "core/settings.h"

namespace kestrove {

// The shown tiles of the kind, in the user's order; empty means the picker stays shut.
std::vector<Target> shownTargetsIn(const Settings& settings, Format source);

} // namespace kestrove
