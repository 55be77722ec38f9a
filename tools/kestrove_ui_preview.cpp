// Developer tool, not shipped: shows one of the program's painted surfaces on its own, so
// that it can be looked at and photographed without driving the whole program.
//   kestrove-ui-preview toast neutral|success|error TITLE BODY [SECONDS]
// "\n" in TITLE or BODY stands for a line break. Prints "toast X Y WIDTH HEIGHT" once the
// toast shows and ends when it hides (after SECONDS, or the kind's default time).
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "app/draw/gdiplus.h"
#include "app/draw/gdiplus_session.h"
#include "app/draw/toast.h"

namespace {

std::wstring unescaped(const wchar_t* text)
{
    std::wstring out;
    for (const wchar_t* p = text; *p; ++p) {
        if (p[0] == L'\\' && p[1] == L'n') {
            out += L'\n';
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

bool kindFromName(const wchar_t* name, kestrove::ToastKind& kind)
{
    if (!wcscmp(name, L"neutral")) kind = kestrove::ToastKind::neutral;
    else if (!wcscmp(name, L"success")) kind = kestrove::ToastKind::success;
    else if (!wcscmp(name, L"error")) kind = kestrove::ToastKind::error;
    else return false;
    return true;
}

int usage()
{
    std::fputs("usage: kestrove-ui-preview toast neutral|success|error TITLE BODY [SECONDS]\n", stderr);
    return 2;
}

int showToast(kestrove::ToastKind kind, const std::wstring& title, const std::wstring& body, unsigned seconds)
{
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    kestrove::toastShow(GetModuleHandleW(nullptr), kind, title, body, cursor, seconds * 1000);
    HWND toast = FindWindowW(L"Kestrove.Toast", L"Kestrove status");
    if (!toast) {
        std::fputs("kestrove-ui-preview: the toast window could not be created\n", stderr);
        return 1;
    }
    RECT r;
    GetWindowRect(toast, &r);
    std::printf("toast %ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
    std::fflush(stdout);

    // The toast's own timer hides it; this loop only watches for that.
    SetTimer(nullptr, 0, 50, nullptr);
    MSG msg;
    while (IsWindowVisible(toast) && GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    kestrove::toastDestroy();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    kestrove::ToastKind kind{};
    if (argc < 5 || wcscmp(argv[1], L"toast") != 0 || !kindFromName(argv[2], kind)) return usage();
    const unsigned seconds = argc > 5 ? static_cast<unsigned>(_wtoi(argv[5])) : 0;

    kestrove::GdiplusSession gdiplus;
    if (!gdiplus.started()) return 1;
    return showToast(kind, unescaped(argv[3]), unescaped(argv[4]), seconds);
}
