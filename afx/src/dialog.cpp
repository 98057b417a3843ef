// SPDX-License-Identifier: MIT
// CDialog: dialogs from templates, modal loops and the dialog procedure.
#include "afxwin.h"
#include "afximpl.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog()
    : m_lpszTemplateName(nullptr), m_nIDHelp(0), m_pParentWnd(nullptr), m_nModalResult(-1), m_bContinueModal(FALSE)
{
}

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_lpszTemplateName(MAKEINTRESOURCEW(nIDTemplate)),
      m_nIDHelp(nIDTemplate),
      m_pParentWnd(pParentWnd),
      m_nModalResult(-1),
      m_bContinueModal(FALSE)
{
}

CDialog::CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : m_lpszTemplateName(lpszTemplateName), m_nIDHelp(0), m_pParentWnd(pParentWnd), m_nModalResult(-1), m_bContinueModal(FALSE)
{
}

CDialog::~CDialog()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    // The dialog object comes with the creation parameter; from here on it receives the
    // window's messages through AfxWndProc.
    auto* pDlg = reinterpret_cast<CDialog*>(lParam);
    if (pDlg == nullptr || CWnd::FromHandlePermanent(hWnd) != nullptr)
        return TRUE;
    CMessageScope scope;   // OnInitDialog handles a message like any other handler
    pDlg->SubclassWindow(hWnd);
    BOOL bFocusDefault = TRUE;
    try {
        bFocusDefault = pDlg->OnInitDialog();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return bFocusDefault;
}

BOOL CDialog::CreateFromTemplate(HWND hWndParent)
{
    HINSTANCE hInst = AfxFindResourceHandle(m_lpszTemplateName, RT_DIALOG);
    HRSRC hResource = hInst ? FindResourceW(hInst, m_lpszTemplateName, RT_DIALOG) : nullptr;
    if (hResource == nullptr)
        return FALSE;
    HGLOBAL hTemplate = LoadResource(hInst, hResource);
    auto* pTemplate = static_cast<LPCDLGTEMPLATEW>(LockResource(hTemplate));
    if (pTemplate == nullptr)
        return FALSE;
    HWND h = CreateDialogIndirectParamW(hInst, pTemplate, hWndParent, &AfxDlgProc, reinterpret_cast<LPARAM>(this));
    if (h == nullptr) {
        return FALSE;
    }
    if (m_hWnd != h) {
        // WM_INITDIALOG did not reach us (should not happen): own the window anyway.
        ::DestroyWindow(h);
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_lpszTemplateName = MAKEINTRESOURCEW(nIDTemplate);
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(pParentWnd ? pParentWnd->m_hWnd : nullptr);
}

namespace {
// The owner of a modal dialog: the given parent, else the application's main window; then
// the last active pop-up of its top-level window. Also gives that top-level window.
// The main window is taken only on its own thread: disabling a window of another thread
// sends it WM_ENABLE, which waits for that thread, and that thread may be waiting for us.
HWND SafeOwner(CWnd* pParent, HWND* phWndTop)
{
    HWND hWnd = pParent ? pParent->m_hWnd : nullptr;
    if (hWnd == nullptr)
        hWnd = AfxMainWindowOfThisThread();
    if (hWnd != nullptr && !::IsWindow(hWnd))
        hWnd = nullptr;
    HWND hWndTop = hWnd;
    while (hWndTop != nullptr && (GetWindowLongW(hWndTop, GWL_STYLE) & WS_CHILD))
        hWndTop = ::GetParent(hWndTop);
    if (hWndTop != nullptr && pParent == nullptr)
        hWnd = ::GetLastActivePopup(hWndTop);
    *phWndTop = hWndTop;
    return hWnd;
}

// Disables the owner (and its top-level window) for the life of a modal dialog and
// enables them again however the dialog ends, an exception included.
class COwnerDisabled
{
public:
    COwnerDisabled(HWND hWndOwner, HWND hWndTop)
        : m_hWndOwner(hWndOwner), m_hWndTop(hWndTop)
    {
        m_bEnableTop = hWndTop != nullptr && hWndTop != hWndOwner && ::IsWindowEnabled(hWndTop);
        if (m_bEnableTop)
            ::EnableWindow(hWndTop, FALSE);
        m_bEnableOwner = hWndOwner != nullptr && hWndOwner != ::GetDesktopWindow() && ::IsWindowEnabled(hWndOwner);
        if (m_bEnableOwner)
            ::EnableWindow(hWndOwner, FALSE);
    }
    ~COwnerDisabled()
    {
        if (m_bEnableOwner && ::IsWindow(m_hWndOwner))
            ::EnableWindow(m_hWndOwner, TRUE);
        if (m_bEnableTop && ::IsWindow(m_hWndTop))
            ::EnableWindow(m_hWndTop, TRUE);
    }
    COwnerDisabled(const COwnerDisabled&) = delete;
    COwnerDisabled& operator=(const COwnerDisabled&) = delete;

private:
    HWND m_hWndOwner, m_hWndTop;
    bool m_bEnableOwner = false, m_bEnableTop = false;
};
}  // namespace

INT_PTR CDialog::DoModal()
{
    if (m_hWnd != nullptr)
        return -1;
    HWND hWndTop = nullptr;
    HWND hWndOwner = SafeOwner(m_pParentWnd, &hWndTop);

    m_nModalResult = -1;
    try {
        COwnerDisabled disabled(hWndOwner, hWndTop);
        // Set before the window exists, so that EndDialog during OnInitDialog ends it at once.
        m_bContinueModal = TRUE;
        if (CreateFromTemplate(hWndOwner)) {
            if (m_bContinueModal)
                RunModalLoop();
            // Hide first, so that enabling the owner does not flash it behind us.
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
    } catch (CException* e) {
        // A framework exception out of the loop (PreTranslateMessage, the idle clean-up)
        // ends the dialog as a failure, as the usual framework does.
        e->Delete();
        m_nModalResult = -1;
        EndModalState(hWndOwner);
        return -1;
    } catch (...) {
        // Any other exception goes on to the caller, but the dialog is gone first.
        m_nModalResult = -1;
        EndModalState(hWndOwner);
        throw;
    }
    EndModalState(hWndOwner);
    // No temporaries are deleted here: the message that called DoModal may still use its own.
    return m_nModalResult;
}

void CDialog::EndModalState(HWND hWndOwner)
{
    m_bContinueModal = FALSE;
    if (hWndOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd && ::IsWindow(hWndOwner))
        ::SetActiveWindow(hWndOwner);
    if (m_hWnd == nullptr)
        return;
    HWND h = m_hWnd;
    try {
        DestroyWindow();
    } catch (CException* e) {
        e->Delete();
    }
    if (m_hWnd == h && !::IsWindow(h))
        Detach();
}

void CDialog::RunModalLoop()
{
    if (!(GetStyle() & WS_VISIBLE))
        ShowWindow(SW_SHOWNORMAL);
    // A push button that has the focus is the default button, so Enter presses it.
    HWND hFocus = ::GetFocus();
    if (hFocus != nullptr && ::IsChild(m_hWnd, hFocus) &&
        (::SendMessageW(hFocus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)))
        ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFocus), TRUE);

    MSG msg;
    while (m_bContinueModal && m_hWnd != nullptr) {
        if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // Idle. Only a loop outside any message (the thread's outermost) deletes
            // temporaries, and only those that only messages, all done now, were given.
            if (AfxMessageDepth() == 0)
                AfxDeleteTemporaries(TemporaryScope::MessagesOnly);
            ::WaitMessage();
            continue;
        }
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Leave WM_QUIT for the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (got == -1)
            break;
        CMessageScope scope;
        if (!PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    m_bContinueModal = FALSE;
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Keyboard navigation: Tab, arrows, Enter, Esc and mnemonics within the dialog.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && m_hWnd != nullptr &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        return ::IsDialogMessageW(m_hWnd, pMsg);
    return FALSE;
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (m_bContinueModal) {
        m_bContinueModal = FALSE;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);   // wake the modal loop
    } else if (m_hWnd != nullptr) {
        ShowWindow(SW_HIDE);                     // a modeless dialog just goes away
    }
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
