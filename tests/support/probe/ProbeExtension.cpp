// SPDX-License-Identifier: MIT
#include "ProbeExtension.h"
#include <afxdllx.h>

namespace {
AFX_EXTENSION_MODULE g_probeModule{};
}

// On attach, registers the probe's module with the framework through a CDynLinkLibrary, so its
// resources join the resource search chain. If initialisation fails, the attach fails by returning
// 0. Detach ends the module.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        if (!AfxInitExtensionModule(g_probeModule, instance))
            return 0;
        new CDynLinkLibrary(g_probeModule, FALSE);
    } else if (reason == DLL_PROCESS_DETACH) {
        AfxTermExtensionModule(g_probeModule, FALSE);
    }
    return 1;
}

extern "C" __declspec(dllexport) void ProbeMakeString(const wchar_t* text, CString& out)
{
    CString made(text);
    made += L" (made in the probe)";
    out = made;
}

extern "C" __declspec(dllexport) CString* ProbeAppend(CString* text)
{
    *text += L"+probe";
    return text;
}
