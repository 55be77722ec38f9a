#pragma once
// One tray program per signed-in user: a second start hands over to the first and ends.
namespace kestrove {

// Takes the per-user mutex; true when another instance holds it already. The handle is
// kept open for the life of the process on purpose: its existence is the claim.
bool anotherInstanceRuns();
// Asks the running instance to open its Home window (waiting about 2 s for its main
// window to appear) or tells the user it is already running. The exit code: always 0.
int handOverToRunningInstance();

} // namespace kestrove
