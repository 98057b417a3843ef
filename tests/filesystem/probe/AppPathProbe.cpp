// SPDX-License-Identifier: MIT
// Prints GetAppPath() as UTF-8 on standard output, for the test that starts it from a
// very long folder.
#include <TQBase.h>

#include <cstdio>

int wmain()
{
    CString path = GetAppPath();
    char text[8192];
    int n = WideCharToMultiByte(CP_UTF8, 0, path, path.GetLength(), text, sizeof text, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(n), &written, nullptr);
    return 0;
}
