// Entry point of kestrove.exe, the notification-area program. The command line is not used.
#include <windows.h>

#include "app/lifecycle.h"
#include "app/single_instance.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    using namespace kestrove;
    if (anotherInstanceRuns()) return handOverToRunningInstance();
    RunningApp app;
    if (int exitCode = startUp(instance, app)) return exitCode;
    runMessageLoop();
    shutDown(app);
    return 0;
}
