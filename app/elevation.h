#pragma once
namespace kestrove {

// True when this process runs with an elevated token; drag and drop from a normal
// Explorer into an elevated program is blocked by Windows.
bool processIsElevated();

} // namespace kestrove
