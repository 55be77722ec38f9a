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
    // Conversions still running after the wait end here, with the process. Returning would
    // first run the program's static destructors (the log's path among them) while those
    // threads may still use them; ExitProcess ends every other thread before anything else.
    ExitProcess(0);
}
