// SPDX-License-Identifier: MIT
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
    // ExitInstance(). Destroying the main window (m_pMainWnd, subclassed by us) while it
    // runs posts WM_QUIT, so the loop ends with its window.
    virtual int Run();
    // Idle processing of Run, called with 0, 1, 2... while it returns TRUE, then again
    // from 0 after the next message. The framework's part (at 0): deleting the thread's
    // temporary wrappers (FromHandle), which no message uses any more. An override that
    // does idle work of its own calls this too.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    // Every AfxMessageBox comes here: the platform's message box, captioned with the
    // application's name, owned by this thread's main window (its last active pop-up) or
    // else the thread's active window. A host overrides it to show its own box or to
    // translate the framework's texts.
    virtual int DoMessageBox(LPCWSTR lpszPrompt, UINT nType, UINT nIDPrompt);

    // Shows the hourglass until the matching EndWaitCursor; the calls nest.
    void BeginWaitCursor() { DoWaitCursor(1); }
    void EndWaitCursor() { DoWaitCursor(-1); }
    void RestoreWaitCursor() { DoWaitCursor(0); }
    virtual void DoWaitCursor(int nCode);
    int GetWaitCursorCount() const { return m_nWaitCursorCount; }

    // The main window. The framework sets it back to null when that window is destroyed
    // (WM_NCDESTROY) or its object deleted, so it never names a freed object; a dialog
    // run as main window from InitInstance needs no reset after DoModal.
    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPCWSTR m_pszAppName = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;

protected:
    int m_nWaitCursorCount = 0;
    HCURSOR m_hcurWaitCursorRestore = nullptr;
};

// A message box: MB_OK and the like in nType; with no icon asked for, OK boxes get the
// exclamation mark and yes/no boxes the question mark, as usual. The string-resource form
// finds nIDPrompt through the framework's resource search (an unknown ID gives an empty
// text). Gives the button pressed (IDOK, IDYES...), 0 when no box could be shown.
AFX_API int AFXAPI AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
AFX_API int AFXAPI AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));

// The hourglass for the object's life (CWinApp::BeginWaitCursor / EndWaitCursor).
class AFX_API CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the hourglass again (after a message box changed the cursor, say).
    void Restore();
};

// What the framework's WinMain does: AfxWinInit, InitInstance, then Run (or ExitInstance
// when InitInstance fails).
AFX_API int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);

#include "afxwnd.h"
