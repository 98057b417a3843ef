// SPDX-License-Identifier: MIT
// Brings up Wine's desktop process for a test session and exits at once: it makes one
// window and destroys it. The session script runs it with its output going nowhere, so
// the background processes it starts hold no test's output pipe.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    if (window)
        DestroyWindow(window);
    return window ? 0 : 1;
}
