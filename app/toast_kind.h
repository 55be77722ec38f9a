#pragma once
// The three looks of a toast. Kept apart from toast.h so that code deciding what a
// toast says builds without Windows.
#include <cstdint>

namespace kestrove {

enum class ToastKind : int32_t { neutral = 0, success = 1, error = 2 };

} // namespace kestrove
