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
//   platform's dialog procedure). Windows made with CreateEx are subclassed right after
//   creation, so WM_CREATE and earlier messages reach only the class procedure.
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
//   modeless dialog); it does not call the platform's EndDialog.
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

class CCmdTarget;
typedef void (CCmdTarget::*AFX_PMSG)();

// Handler signatures the dispatcher knows.
enum AfxSig : UINT
{
    AfxSig_end = 0,
    AfxSig_vv,        // void ()            commands, WM_PAINT, WM_DESTROY, WM_CLOSE
    AfxSig_bD,        // BOOL (CDC*)        WM_ERASEBKGND
    AfxSig_hDWw,      // HBRUSH (CDC*, CWnd*, UINT)  WM_CTLCOLOR*
    AfxSig_l_p,       // LRESULT (CPoint)   WM_NCHITTEST
    AfxSig_vwp,       // void (UINT, CPoint) mouse buttons and moves
    AfxSig_lwl,       // LRESULT (WPARAM, LPARAM)    ON_MESSAGE
    AfxSig_vwii,      // void (UINT, int, int)       WM_SIZE
};

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;       // notification code for WM_COMMAND
    UINT nID;         // first control ID
    UINT nLastID;     // last control ID
    UINT_PTR nSig;
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// WM_CTLCOLOR (0x0019) in a map stands for all the control-colour messages.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        typedef theClass ThisClass; \
        typedef baseClass TheBaseClass; \
        (void)sizeof(ThisClass); \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, AfxSig_end, static_cast<AFX_PMSG>(nullptr)} }; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

#define AFX_MSG_CAST(sig, type, fn) \
    reinterpret_cast<AFX_PMSG>(static_cast<type>(&ThisClass::fn))

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv, \
     AFX_MSG_CAST(AfxSig_vv, void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv, \
     AFX_MSG_CAST(AfxSig_vv, void (CCmdTarget::*)(), memberFxn)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_WM_ERASEBKGND() \
    {WM_ERASEBKGND, 0, 0, 0, AfxSig_bD, \
     AFX_MSG_CAST(AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)},
#define ON_WM_CTLCOLOR() \
    {WM_CTLCOLOR, 0, 0, 0, AfxSig_hDWw, \
     AFX_MSG_CAST(AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)},
#define ON_WM_PAINT() \
    {WM_PAINT, 0, 0, 0, AfxSig_vv, AFX_MSG_CAST(AfxSig_vv, void (CWnd::*)(), OnPaint)},
#define ON_WM_NCHITTEST() \
    {WM_NCHITTEST, 0, 0, 0, AfxSig_l_p, AFX_MSG_CAST(AfxSig_l_p, LRESULT (CWnd::*)(CPoint), OnNcHitTest)},
#define ON_WM_DESTROY() \
    {WM_DESTROY, 0, 0, 0, AfxSig_vv, AFX_MSG_CAST(AfxSig_vv, void (CWnd::*)(), OnDestroy)},
#define ON_WM_CLOSE() \
    {WM_CLOSE, 0, 0, 0, AfxSig_vv, AFX_MSG_CAST(AfxSig_vv, void (CWnd::*)(), OnClose)},
#define ON_WM_LBUTTONDOWN() \
    {WM_LBUTTONDOWN, 0, 0, 0, AfxSig_vwp, AFX_MSG_CAST(AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)},
#define ON_WM_SIZE() \
    {WM_SIZE, 0, 0, 0, AfxSig_vwii, AFX_MSG_CAST(AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)},
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, AfxSig_lwl, \
     AFX_MSG_CAST(AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},

class AFX_API CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Routes WM_COMMAND: finds a handler for (nCode, nID) in the message map.
    virtual BOOL OnCmdMsg(UINT nID, int nCode);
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
    virtual BOOL DestroyWindow();

    // Text
    void SetWindowText(LPCWSTR lpszString);
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;   // any length
    int GetWindowTextLength() const;

    // Relatives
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

    // Message processing
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled now.
    LRESULT Default();
    virtual void PostNcDestroy();

protected:
    const AFX_MSGMAP* GetMessageMap() const override;
    void OnNcDestroy();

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

// ---------------------------------------------------------------------------------------
// Controls

class AFX_API CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetButtonStyle() const;
};

class AFX_API CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
};

// ---------------------------------------------------------------------------------------
// Dialog data exchange

class AFX_API CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    BOOL m_bSaveAndValidate;   // TRUE: controls to members
    CWnd* m_pDlgWnd;
    // The control's window; throws CInvalidArgException* when the dialog has none.
    HWND PrepareCtrl(int nIDC);
};

// Binds rControl to the dialog's control nIDC (subclassing it) the first time.
AFX_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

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
    // application's main window, or its last active pop-up. The owner and its top-level
    // window are disabled while the dialog is open.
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
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nModalResult;
    BOOL m_bContinueModal;
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

AFX_API INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
