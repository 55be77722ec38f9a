#pragma once
// Failed imaging calls become a logged Failure that names the step.
#include <windows.h>

namespace kestrove {

// Returns for any hr that isn't negative (S_FALSE passes); otherwise logs
// "convert: STEP failed 0x........" and throws Failure.
void checkHr(HRESULT hr, const wchar_t* step);

} // namespace kestrove
