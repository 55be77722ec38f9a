// Placeholder until the picker painter exists.
#include "home/stubs/picker_types_stub.h"
namespace kestrove {
int32_t hitSlot(const MenuLayout&, bool, int32_t, int32_t, int32_t) { return -1; }
} // namespace kestrove
