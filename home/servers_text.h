#pragma once
// What the Servers page says about a server check: the summary line, each row's state and
// its second line. Portable, so the wording is tested natively too.
#include <cstdint>
#include <string>
#include <vector>

#include "core/status_rows.h"

namespace kestrove {

enum class ServerState : int32_t { Active, Paused, Inactive };

struct ServerSummary {
    bool allActive = true; // an empty check counts as all active
    std::wstring text;
};

ServerSummary serverSummary(const std::vector<ServerStatus>& rows);
ServerState serverState(const ServerStatus& row);
// The detail, followed by the hint when there is one.
std::wstring serverSecondLine(const ServerStatus& row);

// The colours of a row in each state.
struct ServerColours {
    uint32_t disc, dot, pillFill, pillText;
};
ServerColours serverColours(ServerState state);

} // namespace kestrove
