// SPDX-License-Identifier: MIT
#include "SampleApp.h"

#include <TQBase.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "MainDlg.h"

namespace {
CSampleApp theApp;

// The language the user works in, where the host ships it; else English.
unsigned long UserLanguage()
{
    const unsigned long chinese = 2052;
    if (PRIMARYLANGID(::GetUserDefaultUILanguage()) == LANG_CHINESE && CHostLanguage::Find(chinese))
        return chinese;
    return 1033;
}
}  // namespace

CSampleApp& SampleApp()
{
    return theApp;
}

CString AppText(const wchar_t* code)
{
    return theApp.Language().Text(code);
}

CSampleApp::CSampleApp() : CWinApp(L"TQBase sample host") {}

BOOL CSampleApp::InitInstance()
{
    int argc = 0;
    LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
    bool quit = false;
    for (int i = 1; argv != nullptr && i < argc; ++i) {
        if (wcscmp(argv[i], L"--quit") == 0)
            quit = true;
    }
    ::LocalFree(argv);
    if (quit)
        return FALSE;

    // The folder browser (new style) needs COM on this thread; the list and tab controls
    // need the common controls registered.
    m_comInitialised = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);

    // The language folder beside the program. The library reports files it cannot read.
    m_language.Load(GetAppPath() + L"Language");
    unsigned long wanted = UserLanguage();
    const HostLanguageInfo* language = CHostLanguage::Find(wanted);
    if (language != nullptr && !m_language.WhyNotShown(*language).IsEmpty())
        wanted = 1033;
    m_language.SetMainId(wanted);

    CMainDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();   // the framework forgets the main window as it is destroyed
    return FALSE;   // no message loop of the application's own: the dialog was it
}

int CSampleApp::ExitInstance()
{
    if (m_comInitialised)
        ::CoUninitialize();
    return CWinApp::ExitInstance();
}
