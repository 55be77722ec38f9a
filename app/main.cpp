// Entry point of kestrove.exe. The notification-area application is not part of this
// build yet; until it is, the program says so and ends.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    MessageBoxW(nullptr,
                L"This build of Kestrove holds only the conversion core; the tray application "
                L"isn't part of it yet.",
                L"Kestrove", MB_OK | MB_ICONINFORMATION);
    return 0;
}
