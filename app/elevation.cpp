/*
 * Asks Windows whether this process's token is elevated, and answers false whenever the token
 * cannot be opened or queried.
 */
#include "app/elevation.h"

#include <windows.h>

#include "core/win_handle.h"

namespace kestrove {

bool processIsElevated()
{
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return false;
    // The owner closes the token on both returns below, including the early one after a failed
    // query.
    UniqueHandle token(rawToken);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof(elevation), &size)) return false;
    return elevation.TokenIsElevated != 0;
}

} // namespace kestrove
