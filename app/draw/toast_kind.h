#pragma once
// What a toast reports: a conversion under way (and other neutral news), a success or an error.
#include <cstdint>

namespace kestrove {

enum class ToastKind : int32_t { neutral = 0, success = 1, error = 2 };

} // namespace kestrove
