#include "app/app_globals.h"

#include "app/overlay.h"

namespace kestrove {

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;
UINT taskbarCreatedMessage = 0;
Overlay overlay;

} // namespace kestrove
