// Placeholder until the overlay exists.
#include "app/overlay.h"
namespace kestrove {
bool Overlay::create(HINSTANCE, DropCallback, TargetsCallback) { return true; }
void Overlay::destroy() {}
void Overlay::onShiftTap() {}
void Overlay::cancel() {}
// Never active, so an Escape press never yields a cancel decision.
bool Overlay::isActive() const { return false; }
bool primaryButtonDown()
{
    // With swapped mouse buttons the primary button is the right one, so that virtual key is
    // polled instead.
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}
std::wstring singleFilePath(IDataObject*) { return {}; }
} // namespace kestrove
