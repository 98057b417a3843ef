// SPDX-License-Identifier: MIT
// AfxMessageBox and CWaitCursor.
#include "afxwin.h"
#include "afximpl.h"

namespace {
// The window a box of this thread belongs to: the main window's last active pop-up (a
// modal dialog on it, say) when the main window is this thread's, else the thread's
// active window; null when there is neither.
HWND BoxOwner()
{
    HWND hWnd = AfxMainWindowOfThisThread();
    if (hWnd != nullptr) {
        HWND hTop = ::GetAncestor(hWnd, GA_ROOT);
        return ::GetLastActivePopup(hTop ? hTop : hWnd);
    }
    return ::GetActiveWindow();
}

UINT WithDefaultIcon(UINT nType)
{
    if (nType & MB_ICONMASK)
        return nType;
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return nType | MB_ICONQUESTION;
    default:
        return nType;
    }
}
}  // namespace

int CWinApp::DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT)
{
    wchar_t moduleName[MAX_PATH] = L"";
    LPCWSTR caption = m_pszAppName;
    if (caption == nullptr || *caption == L'\0') {
        ::GetModuleFileNameW(nullptr, moduleName, MAX_PATH);
        LPCWSTR slash = wcsrchr(moduleName, L'\\');
        caption = slash ? slash + 1 : moduleName;
    }
    return ::MessageBoxW(BoxOwner(), lpszPrompt ? lpszPrompt : L"", caption, WithDefaultIcon(nType));
}

int AFXAPI AfxMessageBox(LPCWSTR lpszText, UINT nType, UINT nIDHelp)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr)
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxW(BoxOwner(), lpszText ? lpszText : L"", L"", WithDefaultIcon(nType));
}

int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString text;
    AfxLoadStringFromResources(nIDPrompt, text);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

CWaitCursor::CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->EndWaitCursor();
}

void CWaitCursor::Restore()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->RestoreWaitCursor();
}
