// SPDX-License-Identifier: MIT
// Process attach and detach: joining the host's framework state as an extension library.
//
// At attach the library registers its module with the framework and links itself into
// the host's chain of extension libraries, so that the framework's resource search finds
// the library's dialog template and bitmaps after the host's own. At detach it unlinks.
// Nothing else runs at load or unload.
#include <afxwin.h>
#include <afxdllx.h>

namespace {
AFX_EXTENSION_MODULE g_extensionModule{};
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_extensionModule, instance))
            return 0;
        // The framework owns the link from here on and frees it at detach. Nothing may
        // escape the loader: without memory for the link the load fails instead.
        try {
            new CDynLinkLibrary(g_extensionModule, FALSE);
        } catch (...) {
            return 0;
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_extensionModule, FALSE);
    }
    return 1;
}
