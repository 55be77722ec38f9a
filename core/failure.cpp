/*
 * Turns a Windows error code into the sentence shown to the user: the codes a file conversion most
 * often meets get a plain explanation, related codes share one sentence, and any other code is
 * named by its number.
 */
#include "core/failure.h"

namespace kestrove {

Failure windowsFailure(uint32_t code)
{
    switch (code) {
    case 2:  // ERROR_FILE_NOT_FOUND
    case 3:  // ERROR_PATH_NOT_FOUND
        return {L"Windows couldn't find or create the file. It may have moved, or Controlled "
                L"folder access may be blocking Kestrove."};
    case 5:  // ERROR_ACCESS_DENIED
        return {L"Windows denied access. Check the folder's permissions, or allow Kestrove in "
                L"Controlled folder access."};
    case 19: // ERROR_WRITE_PROTECT
        return {L"The drive is write-protected."};
    case 32: // ERROR_SHARING_VIOLATION
    case 33: // ERROR_LOCK_VIOLATION
        return {L"The file is in use by another program."};
    case 39:  // ERROR_HANDLE_DISK_FULL
    case 112: // ERROR_DISK_FULL
        return {L"There isn't enough free disk space."};
    default:
        // Any unlisted code, say 1234, gives "Windows error 1234.".
        return {L"Windows error " + std::to_wstring(code) + L"."};
    }
}

} // namespace kestrove
