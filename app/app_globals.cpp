/*
 * Storage for the globals the header declares, each starting null or zero.
 */
#include "app/app_globals.h"

#include "app/picker/overlay.h"

namespace kestrove {

HINSTANCE appInstance = nullptr;
HWND mainWindow = nullptr;
UINT taskbarCreatedMessage = 0;
Overlay overlay;

} // namespace kestrove
