#pragma once
// The component status: which conversion back-ends this computer can run now.
#include <vector>

#include "core/status_rows.h"

namespace kestrove {

// Runs the five presence checks on the calling thread (COM already initialised) and
// returns their rows in order. paused is the Shift shortcut's pause flag. Starts nothing.
std::vector<ServerStatus> serverStatuses(bool paused);

} // namespace kestrove
