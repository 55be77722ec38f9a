#pragma once
// Which font family the user interface is drawn in: the newest Windows UI family that the
// system has, else a family every Windows since XP carries.
#include <functional>

namespace kestrove {

// The first of "Segoe UI Variable Text", "Segoe UI" and "Tahoma" for which available says
// yes, else "Arial". The answer points to a constant string.
const wchar_t* chooseUiFontFamily(const std::function<bool(const wchar_t* family)>& available);

} // namespace kestrove
