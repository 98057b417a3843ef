// SPDX-License-Identifier: MIT
// The bitness question behind IsWow64, with the platform's entry point passed in so that
// its failure paths can be exercised.
#pragma once

#include <windows.h>

namespace tqreg {

using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE process, PBOOL wow64);

// 0 without a word when there is no entry point (a Windows version without WOW64).
// Otherwise asks it about `process`; when the call fails, tells the user "IsWow64 error!"
// through the library's message box and waits until it is closed. The answer is what the
// platform stored: 0 when the failing call stored nothing.
int AskWow64(IsWow64ProcessFn isWow64Process, HANDLE process);

}  // namespace tqreg
