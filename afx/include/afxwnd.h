// SPDX-License-Identifier: MIT
// Windows, dialogs and controls, with message maps and handle maps.
//
// How windows of ours work:
// - A CWnd that owns a window (a dialog we created, a control bound with DDX_Control or
//   SubclassDlgItem, a window attached with Attach) is in the thread's permanent handle
//   map; FromHandle gives it back. For any other window FromHandle gives a temporary
//   wrapper, owned by the framework: do not keep it past the message being handled.
// - Temporary wrappers (windows, DCs, GDI objects, menus) stay valid until the message
//   that asked for them is done, also while it runs a modal dialog (a message box): they
//   are deleted only when the application's loop goes idle (CWinApp::OnIdle), and when the
//   thread ends. A modal loop inside a message deletes none, and ending a modal dialog
//   deletes none. A host without the application's loop (a dialog-based host whose
//   InitInstance runs its dialogs) would collect them until its thread ends, so a modal
//   loop started outside any message deletes, when idle, those that only messages were
//   given (every message is done by then); those that code outside any message was given
//   (the caller of DoModal, say) stay. AfxDeleteTempMaps deletes them all at once, at the
//   caller's word.
// - Subclassed windows receive their messages through AfxWndProc, which calls the virtual
//   WindowProc; that looks the message up in the class's message map (chained to the base
//   class's map) and calls the handler, or DefWindowProc, which passes it on to the
//   window's original procedure. Default() does that for the message being handled.
// - Dialogs are made from templates found through AfxFindResourceHandle. The dialog object
//   is attached in WM_INITDIALOG (messages before it, such as WM_SETFONT, reach only the
//   platform's dialog procedure). Windows made with Create/CreateEx are subclassed the
//   moment the platform makes them (a thread-local creation hook), so WM_NCCREATE and
//   WM_CREATE reach the message map; an OnCreate returning -1 makes the creation fail.
//
// Deviations from the usual framework classes, on purpose:
// - Only the members our hosts and libraries use are here; message maps know the
//   handler signatures listed in AfxSig.
// - An exception that a handler lets out is caught and dropped in AfxWndProc: nothing may
//   unwind through the platform's message dispatch.
// - Handle maps live in fiber-local storage per thread (see docs/PLATFORM.md).
// - CDialog::DoModal runs its own modal loop (the dialog is created modeless, its owner
//   disabled meanwhile); when the focus starts on a push button, that button is made the
//   default, so that Enter presses it as on Windows. EndDialog ends that loop (or hides a
//   modeless dialog); it does not call the platform's EndDialog. However the loop ends
//   (an exception included) the owner is enabled again and the window destroyed.
// - A dialog with no parent takes the main window as owner only on the main window's own
//   thread: a worker's dialog opens unowned rather than wait for a busy UI thread.
// - The main window is forgotten (AfxGetMainWnd() gives null) once its window is
//   destroyed or its object deleted; see CWinApp::m_pMainWnd.
// - Temporary window wrappers have the class of the control they wrap (afxctrls.h,
//   afxcmn.h), so GetDlgItem of an edit control is a CEdit.
// - Messages are not reflected to controls, and there is no command routing beyond the
//   window's own message map. ON_COMMAND handlers receive menu commands and accelerator
//   keys alike (WM_COMMAND without a control window, code 0 or 1), and BN_CLICKED from
//   controls (code 0), as usual.
#pragma once

#include "afxtypes.h"
#include "afxgdi.h"
#include "afxmenu.h"

class CWnd;
class CDataExchange;

// ---------------------------------------------------------------------------------------
// Message maps

#include "afxmsg_.h"

#include <shellapi.h>

class CScrollBar;
struct AFX_CMDHANDLERINFO;   // only its address is used: "is there a handler?"

// The state of one user-interface item (a menu item) offered to ON_UPDATE_COMMAND_UI
// handlers before its menu opens.
class AFX_API CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;
    UINT m_nID = 0;           // the item's command ID
    UINT m_nIndex = 0;        // its position in m_pMenu
    UINT m_nIndexMax = 0;     // the menu's item count
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 unchecked, 1 checked
    virtual void SetRadio(BOOL bOn = TRUE);  // a round mark instead of a tick
    virtual void SetText(LPCWSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    // Offers the item to pTarget's handler; TRUE when one handled it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);
};

class AFX_API CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Routes WM_COMMAND: finds a handler for (nCode, nID) in the message map and calls
    // it. nCode CN_UPDATE_COMMAND_UI passes the CCmdUI in pExtra. With pHandlerInfo
    // given, only answers whether there is a handler, calling none.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra = nullptr, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr);
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
protected:
    virtual const AFX_MSGMAP* GetMessageMap() const;
    friend class CWnd;
};

// ---------------------------------------------------------------------------------------
// CWnd

class AFX_API CWnd : public CCmdTarget
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;   // destroys a window the object still owns

    HWND m_hWnd;
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }

    // Handle maps
    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    BOOL Attach(HWND hWndNew);           // owns the window from now on (no subclassing)
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);      // owns it and receives its messages
    HWND UnsubclassWindow();
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Creation and destruction
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                          int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                          LPVOID lpParam = nullptr);
    // A child window (WS_CHILD is added) with control ID nID.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Text
    void SetWindowText(LPCWSTR lpszString);
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;   // any length
    int GetWindowTextLength() const;

    // Relatives. GetDlgItem (like every FromHandle) gives the object bound to the control
    // (DDX_Control, SubclassDlgItem), else a temporary wrapper of the class that matches
    // the control's window class (CEdit for an edit control, CListCtrl for a list view...),
    // so DYNAMIC_DOWNCAST and a static cast to that class both work.
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const;
    CWnd* GetTopWindow() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetParent() const;
    CWnd* GetTopLevelParent() const;
    static CWnd* PASCAL GetFocus();
    CWnd* SetFocus();
    static CWnd* PASCAL GetActiveWindow();

    // Size, position and style
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    // Both corners; in a right-to-left mirrored window left and right are swapped after,
    // so that left stays the smaller.
    void ScreenToClient(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
    int GetWindowRgn(HRGN hRgn) const;
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // State
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // Dialog helpers: the children of this window by control ID.
    int GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;   // any length
    void SetDlgItemText(int nID, LPCWSTR lpszString);
    // The child's text as a number; *lpTrans tells whether it was one (no overflow).
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    // Checks nIDCheckButton and clears the other buttons of nIDFirst..nIDLast.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    // The ID of the checked button of nIDFirst..nIDLast, 0 when none is.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Timers: WM_TIMER (ON_WM_TIMER) with nIDEvent, or lpfnTimer when given. SetTimer
    // gives the timer's ID, 0 when it fails.
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                      void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    void DragAcceptFiles(BOOL bAccept = TRUE);

    // Painting
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // Menus
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // Data exchange
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    static const AFX_MSGMAP* PASCAL GetThisMessageMap();

    // Handlers with their default behaviour (Default()).
    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    void OnDestroy();
    void OnClose();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnDropFiles(HDROP hDropInfo);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    void OnSysCommand(UINT nID, LPARAM lParam);
    HCURSOR OnQueryDragIcon();
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    // Message processing
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // WM_NOTIFY: the ON_NOTIFY / ON_NOTIFY_RANGE handler for the sender's ID and code.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled now.
    LRESULT Default();
    virtual void PostNcDestroy();

protected:
    const AFX_MSGMAP* GetMessageMap() const override;
    void OnNcDestroy();
    // Offers each item of a pop-up menu about to open to the ON_UPDATE_COMMAND_UI handlers.
    void UpdateMenuItems(CMenu* pPopup);

    WNDPROC m_pfnSuper;   // the window's own procedure, before we subclassed it
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CDialog;
};

// The window procedure of every subclassed window of ours.
AFX_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Deletes every temporary wrapper (windows, DCs, GDI objects, menus) of this thread now,
// also those that a message still running may use: call it only where none is in use.
AFX_API void AFXAPI AfxDeleteTempMaps();
// The application's main window, or null.
AFX_API CWnd* AFXAPI AfxGetMainWnd();
// Registers (once) and names a window class with DefWindowProc as its procedure.
AFX_API LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                           HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// ---------------------------------------------------------------------------------------
// Device contexts bound to a window

class AFX_API CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);   // BeginPaint
    ~CPaintDC() override;            // EndPaint
    PAINTSTRUCT m_ps;
protected:
    HWND m_hWnd;
};

class AFX_API CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);  // GetDC
    ~CClientDC() override;           // ReleaseDC
protected:
    HWND m_hWnd;
};

class AFX_API CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);  // GetWindowDC
    ~CWindowDC() override;
protected:
    HWND m_hWnd;
};

#include "afxctrls.h"
#include "afxdd_.h"

// ---------------------------------------------------------------------------------------
// CDialog

class AFX_API CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Runs the dialog modally and returns what EndDialog was given; -1 when the template
    // is not found or the window cannot be created. With no parent, the owner is the
    // application's main window, or its last active pop-up, when that window belongs to
    // the calling thread (else the dialog has no owner). The owner and its top-level
    // window are disabled while the dialog is open and enabled again however it ends: a
    // CException* out of the loop (PreTranslateMessage, say) is deleted and DoModal
    // returns -1; any other exception is passed on once the window is gone.
    virtual INT_PTR DoModal();
    // Creates the dialog modeless.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);
    virtual BOOL OnInitDialog();   // runs DoDataExchange (UpdateData(FALSE))
    virtual void OnOK();           // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();       // EndDialog(IDCANCEL)

    static const AFX_MSGMAP* PASCAL GetThisMessageMap();

    LPCWSTR m_lpszTemplateName;
    UINT m_nIDHelp;
    CWnd* m_pParentWnd;

protected:
    const AFX_MSGMAP* GetMessageMap() const override;
    BOOL CreateFromTemplate(HWND hWndParent);
    void RunModalLoop();
    // After the modal loop, however it ended: activates the owner again and destroys
    // the dialog's window.
    void EndModalState(HWND hWndOwner);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nModalResult;
    BOOL m_bContinueModal;
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

AFX_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
