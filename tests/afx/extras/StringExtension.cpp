// SPDX-License-Identifier: MIT
// An extension library for the string-resource tests. It joins the chain of extension
// libraries when it is loaded, as TQBase does, and carries a string table whose first block
// overlaps the test program's (StringExtension.rc).
#include <afxdllx.h>

namespace {
AFX_EXTENSION_MODULE g_stringModule{};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_stringModule, instance))
            return 0;
        new CDynLinkLibrary(g_stringModule, FALSE);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_stringModule, FALSE);
    }
    return 1;
}
