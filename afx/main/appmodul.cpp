// SPDX-License-Identifier: MIT
// The framework's WinMain, linked into host programs (library afxmain). A host defines one
// CWinApp-derived global object; this starts it.
#include "afxwin.h"

extern "C" int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    return AfxWinMain(hInstance, hPrevInstance, lpCmdLine, nCmdShow);
}

// Hosts link with -municode, so the C runtime enters through wmain (the host's, or the
// runtime's own, which calls wWinMain above): a narrow main in a host would never run.
// Defining main here makes such a host fail to link ("multiple definition of `main'")
// instead of starting without it. Should a program be linked without -municode, the
// runtime calls this main, which starts the framework as wWinMain would.
int main()
{
    LPWSTR tail = GetCommandLineW();
    // The arguments follow the program's name, quoted or up to the first blank.
    if (*tail == L'"') {
        ++tail;
        while (*tail && *tail != L'"')
            ++tail;
        if (*tail)
            ++tail;
    } else {
        while (*tail && *tail != L' ' && *tail != L'\t')
            ++tail;
    }
    while (*tail == L' ' || *tail == L'\t')
        ++tail;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    GetStartupInfoW(&startup);
    const int show = (startup.dwFlags & STARTF_USESHOWWINDOW) ? startup.wShowWindow : SW_SHOWDEFAULT;
    return AfxWinMain(GetModuleHandleW(nullptr), nullptr, tail, show);
}
