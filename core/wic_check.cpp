/*
 * Turns a failing HRESULT into a log line and a thrown Failure; out-of-memory gets its own
 * sentence, and other failures name the step and the hex code.
 */
#include "core/wic_check.h"

#include <cwchar>
#include <string>

#include "core/failure.h"
#include "core/log.h"

namespace kestrove {

void checkHr(HRESULT hr, const wchar_t* step)
{
    if (hr >= 0) return;
    wchar_t code[16];
    _snwprintf(code, 15, L"0x%08lX", static_cast<unsigned long>(hr));
    code[15] = 0;
    logLine(L"convert: %ls failed %ls", step, code);
    if (hr == E_OUTOFMEMORY) throw Failure{L"Not enough memory for this image."};
    throw Failure{L"The image couldn't be processed (" + std::wstring(step) + L", " + code + L")."};
}

} // namespace kestrove
