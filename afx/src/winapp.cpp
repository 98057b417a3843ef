// SPDX-License-Identifier: MIT
// CWinApp: the application object, its message loop and wait cursor.
#include "afxwin.h"
#include "afximpl.h"

IMPLEMENT_DYNAMIC(CWinApp, CObject)

CWinApp::CWinApp(LPCWSTR lpszAppName) : m_pszAppName(lpszAppName)
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    pState->m_pCurrentWinApp = this;
    pState->m_lpszCurrentAppName = lpszAppName;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    if (pState->m_pCurrentWinApp == this) {
        pState->m_pCurrentWinApp = nullptr;
        pState->m_lpszCurrentAppName = nullptr;
    }
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

namespace {
// The thread whose CWinApp::Run is running, 0 when none.
DWORD g_appLoopThread = 0;

class CAppLoopMark
{
public:
    CAppLoopMark() : m_previous(g_appLoopThread) { g_appLoopThread = ::GetCurrentThreadId(); }
    ~CAppLoopMark() { g_appLoopThread = m_previous; }
    CAppLoopMark(const CAppLoopMark&) = delete;
    CAppLoopMark& operator=(const CAppLoopMark&) = delete;

private:
    DWORD m_previous;
};
}  // namespace

bool AfxAppLoopRunsOnThisThread() { return g_appLoopThread != 0 && g_appLoopThread == ::GetCurrentThreadId(); }

int CWinApp::Run()
{
    CAppLoopMark mark;
    MSG msg{};
    LONG lIdleCount = 0;
    for (;;) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle: OnIdle as long as it asks for more, then wait for the next message.
            if (!OnIdle(lIdleCount++)) {
                lIdleCount = 0;
                WaitMessage();
            }
            continue;
        }
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        CMessageScope scope;
        if (!PreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    int nExit = ExitInstance();
    return msg.message == WM_QUIT && nExit == 0 ? static_cast<int>(msg.wParam) : nExit;
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // The application's loop runs outside any message: no temporary wrapper is in use.
    // (Run called from inside a message, which hosts do not do, deletes nothing.)
    if (lCount == 0 && AfxMessageDepth() == 0)
        AfxDeleteTempMaps();
    return FALSE;
}

void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0) {
        if (m_nWaitCursorCount++ == 0)
            m_hcurWaitCursorRestore = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        else
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    } else if (nCode < 0) {
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0)
            SetCursor(m_hcurWaitCursorRestore);
    } else if (m_nWaitCursorCount > 0) {
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    }
}

int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow)
{
    if (!AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow))
        return -1;
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return -1;
    if (!pApp->InitInstance())
        return pApp->ExitInstance();
    return pApp->Run();
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    // Dialog keyboard navigation (Tab, Enter, Esc) for keys meant for a modeless dialog.
    if (pMsg->hwnd == nullptr || pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    HWND hTop = GetAncestor(pMsg->hwnd, GA_ROOT);
    const ATOM dialogClass = 32770;
    return hTop != nullptr && GetClassLongW(hTop, GCW_ATOM) == dialogClass && IsDialogMessageW(hTop, pMsg);
}
