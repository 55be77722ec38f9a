/*
 * Turns a server check's rows into the Servers page's wording and colours: a summary counting the
 * rows whose ok flag is set, a three-way state per row, the detail line with its optional hint,
 * and four colours per state. The functions keep no state between calls.
 */
#include "home/servers_text.h"

#include <algorithm>

namespace kestrove {

ServerSummary serverSummary(const std::vector<ServerStatus>& rows)
{
    const auto active = std::count_if(rows.begin(), rows.end(), [](const ServerStatus& row) { return row.ok; });
    // An empty list also takes this branch, since a count of 0 equals a size of 0.
    if (static_cast<size_t>(active) == rows.size())
        return {true, L"All servers are active"};
    return {false, std::to_wstring(active) + L" of " + std::to_wstring(rows.size()) + L" servers are active"};
}

ServerState serverState(const ServerStatus& row)
{
    if (row.ok)
        return ServerState::Active;
    // A row that isn't ok counts as Paused only when its status is exactly "Paused"; any other
    // text is Inactive.
    return row.status == L"Paused" ? ServerState::Paused : ServerState::Inactive;
}

std::wstring serverSecondLine(const ServerStatus& row)
{
    if (row.hint.empty())
        return row.detail;
    return row.detail + L"  \u00B7  " + row.hint;
}

ServerColours serverColours(ServerState state)
{
    switch (state) {
    case ServerState::Active: return {0x322E9E6A, 0xFF2E9E6A, 0xFFE8F4EE, 0xFF1E5B40};
    case ServerState::Paused: return {0x32D98E2B, 0xFFD98E2B, 0xFFFBF0E0, 0xFF7A4A0C};
    default: return {0x32C24A3A, 0xFFC24A3A, 0xFFFBE9E6, 0xFF8A2A1E};
    }
}

} // namespace kestrove
