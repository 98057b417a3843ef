// Windows part of the framework layer: the application object (and, in afxwnd.h, windows,
// dialogs, controls and GDI wrappers).
#pragma once

#include "afx.h"
#include "afxcoll.h"

class CWnd;

// The application object. A host has exactly one, usually a global; its constructor
// makes it the module state's application. It is started either by the framework's
// WinMain (link the afxmain library) or, in a program with its own main(), by calling
// AfxWinInit and then InitInstance/Run as needed.
class AFX_API CWinApp : public CObject
{
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // The message loop: runs until WM_QUIT, gives every message to PreTranslateMessage
    // first (dialog keyboard navigation for the window it belongs to), then returns
    // ExitInstance().
    virtual int Run();
    // Idle processing of Run, called with 0, 1, 2... while it returns TRUE, then again
    // from 0 after the next message. The framework's part (at 0): deleting the thread's
    // temporary wrappers (FromHandle), which no message uses any more. An override that
    // does idle work of its own calls this too.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    // Shows the hourglass until the matching EndWaitCursor; the calls nest.
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    void RestoreWaitCursor() { DoWaitCursor(0); }
    virtual void DoWaitCursor(int nCode);
    int GetWaitCursorCount() const { return m_nWaitCursorCount; }

    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// What the framework's WinMain does: AfxWinInit, InitInstance, then Run (or ExitInstance
// when InitInstance fails).
AFX_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);

#include "afxwnd.h"
