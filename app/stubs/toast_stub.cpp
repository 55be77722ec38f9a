// Placeholder until the toast exists.
#include "app/toast.h"
namespace kestrove {
void toastShow(HINSTANCE, ToastKind, const std::wstring&, const std::wstring&, POINT, uint32_t) {}
void toastDestroy() {}
} // namespace kestrove
