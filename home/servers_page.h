#pragma once
// The Servers page's check. The check itself is swappable so tests can count its runs and
// feed it rows.
#include <functional>
#include <vector>

#include "core/status_rows.h"

namespace kestrove {

using ServerCheck = std::function<std::vector<ServerStatus>(bool paused)>;
// Null restores the real check; returns the previous one.
ServerCheck replaceServerCheck(ServerCheck check);

} // namespace kestrove
