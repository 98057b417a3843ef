// SPDX-License-Identifier: MIT
// CCmdTarget and CWnd: handle maps, subclassing, message dispatch and window operations.
#include "afxwin.h"
#include "afximpl.h"
#include "handlemap.h"

#include <cwchar>

// Signed coordinates packed in an LPARAM.
#define GET_X_LPARAM_(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
// Casting through short keeps the sign, so a point left of or above the client area reads as
// negative: a word of 0xFFFF gives -1, not 65535.
#define GET_Y_LPARAM_(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)
IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {
// Windows belong to a thread, and so does their map, as in every framework program.
// (Kept in fiber-local storage rather than thread_local: this toolchain runs thread_local
// destructors of a DLL after their storage is gone.)
CHandleMap<HWND, CWnd>& WindowMap()
{
    // Get() gives this thread's map; a null from it is treated as an allocation failure and thrown
    // as a memory exception, so callers always get a usable reference.
    static CThreadData<CHandleMap<HWND, CWnd>> maps;
    CHandleMap<HWND, CWnd>* map = maps.Get();
    if (map == nullptr)
        AfxThrowMemoryException();
    return *map;
}

// The message being handled on this thread, for Default().
struct CurrentMessage
{
    // These zero defaults hold until the first dispatch, so Default() called outside AfxWndProc
    // passes message 0 with zero parameters.
    HWND hWnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
// AfxWndProc saves and restores this around each dispatch, so a message sent from inside a handler
// leaves the outer message in place when it returns.
thread_local CurrentMessage t_currentMessage;

// Declared ahead because the destructor and OnNcDestroy use it before its definition further down.
bool ForgetMainWindow(CWnd* pWnd);

// Each entry stores its handler as the generic AFX_PMSG. The dispatchers write it into pfn and
// read it back through the member named by the entry's nSig, so nSig must match the handler's real
// type for the call to be made through the right signature.
union MessageMapFunctions
{
    AFX_PMSG pfn;
    void (CCmdTarget::*pfn_vv)();
    BOOL (CWnd::*pfn_bD)(CDC*);
    HBRUSH (CWnd::*pfn_hDWw)(CDC*, CWnd*, UINT);
    LRESULT (CWnd::*pfn_l_p)(CPoint);
    void (CWnd::*pfn_vwp)(UINT, CPoint);
    LRESULT (CWnd::*pfn_lwl)(WPARAM, LPARAM);
    void (CWnd::*pfn_vwii)(UINT, int, int);
    void (CCmdTarget::*pfn_vw)(UINT);
    void (CCmdTarget::*pfn_NMHDR)(NMHDR*, LRESULT*);
    void (CCmdTarget::*pfn_wNMHDR)(UINT, NMHDR*, LRESULT*);
    void (CCmdTarget::*pfn_cmdui)(CCmdUI*);
    void (CWnd::*pfn_vt)(UINT_PTR);
    int (CWnd::*pfn_is)(LPCREATESTRUCT);
    void (CWnd::*pfn_vbw)(BOOL, UINT);
    void (CWnd::*pfn_vWp)(CWnd*, CPoint);
    void (CWnd::*pfn_vDROP)(HDROP);
    void (CWnd::*pfn_vwwSB)(UINT, UINT, CScrollBar*);
    void (CWnd::*pfn_vMMI)(MINMAXINFO*);
    void (CWnd::*pfn_vwl)(UINT, LPARAM);
    HCURSOR (CWnd::*pfn_hv)();
    void (CWnd::*pfn_vwww)(UINT, UINT, UINT);
    BOOL (CWnd::*pfn_bWww)(CWnd*, UINT, UINT);
};

const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* pMap, UINT message, UINT nCode, UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e != nullptr && e->nSig != AfxSig_end; ++e) {
            if (e->nMessage == message && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID)
                return e;
        }
    }
    return nullptr;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// CCmdTarget

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The list holds only the end marker, and the null base pointer stops FindEntry's walk at this
    // class.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Commands are looked up as WM_COMMAND entries keyed by notification code and command ID.
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (e == nullptr)
        return FALSE;
    // With pHandlerInfo given, the handler is only reported as present, not called; DoUpdate
    // relies on this to test whether a command handler exists.
    if (pHandlerInfo != nullptr)
        return TRUE;
    MessageMapFunctions mmf;
    mmf.pfn = e->pfn;
    switch (e->nSig) {
    case AfxSig_vv:
        (this->*mmf.pfn_vv)();
        return TRUE;
    case AfxSig_vw:
        (this->*mmf.pfn_vw)(nID);
        return TRUE;
    // An update handler gets the CCmdUI passed in pExtra; without one the entry counts as
    // unhandled.
    case AfxSig_cmdui: {
        auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
        if (pCmdUI == nullptr)
            return FALSE;
        // Cleared before the call: a handler that sets it back to TRUE makes this return FALSE, so
        // routing continues past this target.
        pCmdUI->m_bContinueRouting = FALSE;
        (this->*mmf.pfn_cmdui)(pCmdUI);
        return !pCmdUI->m_bContinueRouting;
    }
    // An entry with any other signature is treated as if no handler existed.
    default:
        return FALSE;
    }
}

// ---------------------------------------------------------------------------------------
// Handle maps and subclassing

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr) {}

CWnd::~CWnd()
{
    // Runs first, so AfxGetMainWnd never hands out this object once it is gone, whether or not it
    // still holds a window.
    ForgetMainWindow(this);
    // Only the registered owner of the handle acts here; a temporary wrapper, or an object whose
    // handle another object owns, leaves the window alone.
    if (m_hWnd != nullptr && WindowMap().LookupPermanent(m_hWnd) == this) {
        // Still owning a window: destroy it now, or it would call into a dead object.
        if (m_pfnSuper != nullptr)
            DestroyWindow();
        // After a subclassed window's destruction, WM_NCDESTROY has already detached the object;
        // this branch covers a window that was only attached, or one whose destruction failed.
        if (m_hWnd != nullptr)
            Detach();
    }
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    // The two lambdas tell the map how to bind a handle into a wrapper and how to make one:
    // AfxNewWindowWrapper picks the wrapper's class from the window class name.
    return WindowMap().FromHandle(hWnd, [](CWnd* p, HWND h) { p->m_hWnd = h; },
                                  [](HWND h) { return AfxNewWindowWrapper(h); });
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    // This never creates a wrapper: it gives null for any handle without an attached object, which
    // is how AfxWndProc tells its own windows from others.
    return hWnd ? WindowMap().LookupPermanent(hWnd) : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew)
{
    // Fails on a null handle, or when this object already holds a window.
    if (hWndNew == nullptr || m_hWnd != nullptr)
        return FALSE;
    // A temporary wrapper of the same window stays usable until the temporaries are
    // cleared; FromHandle finds this object first from now on.
    m_hWnd = hWndNew;
    WindowMap().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    // The map entry is removed only when this object is the one registered, so detaching a wrapper
    // that was never registered leaves the owner's entry alone. The previous handle is returned,
    // or null if there was none.
    if (h != nullptr && WindowMap().LookupPermanent(h) == this)
        WindowMap().RemovePermanent(h);
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Attaching comes before the procedure swap: once AfxWndProc is installed, every message looks
    // for this object in the map, and a message arriving before registration would skip the saved
    // procedure and go straight to DefWindowProcW.
    if (!Attach(hWnd))
        return FALSE;
    // The previous procedure, kept for DefWindowProc to chain to. A non-null m_pfnSuper marks a
    // subclassed window for the destructor, DestroyWindow and OnNcDestroy.
    m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (m_pfnSuper == &AfxWndProc)
        m_pfnSuper = nullptr;   // already ours (should not happen): keep a sane chain
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    // The saved procedure goes back only when one was saved. The handle is returned after
    // detaching.
    if (m_hWnd != nullptr && m_pfnSuper != nullptr)
        SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    // A null parent, or no child with that ID, gives FALSE without touching this object.
    HWND hControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hControl != nullptr && SubclassWindow(hControl);
}

void AfxDeleteTemporaries(TemporaryScope scope)
{
    // Clearing each temporary wrapper's m_hWnd before it goes keeps its destructor from acting on
    // the window. The scope argument limits which temporaries go, and the GDI, menu and image-list
    // maps get the same treatment.
    WindowMap().DeleteTemporary([](CWnd* p) { p->m_hWnd = nullptr; }, scope);
    AfxDeleteTempGdiMaps(scope);
    AfxDeleteTempMenuMaps(scope);
    AfxDeleteTempImageListMaps(scope);
}

int AfxTemporaryWindowCount() { return WindowMap().TemporaryCount(); }

CWnd* AFXAPI AfxGetMainWnd()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? pApp->GetMainWnd() : nullptr;
}

HWND AfxMainWindowOfThisThread()
{
    CWnd* pMain = AfxGetMainWnd();
    HWND hWnd = pMain ? pMain->m_hWnd : nullptr;
    // Gives null when there is no main window, when it holds no handle, or when its window belongs
    // to another thread.
    if (hWnd == nullptr || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    return hWnd;
}

namespace {
// A main window that goes (its window destroyed, or the object itself) is no longer the
// application's: AfxGetMainWnd() must not hand out a freed object. Gives whether it was.
bool ForgetMainWindow(CWnd* pWnd)
{
    CWinApp* pApp = AfxGetApp();
    // Only the current main window is cleared; any other object leaves the application untouched
    // and gives false.
    if (pApp == nullptr || pApp->m_pMainWnd != pWnd)
        return false;
    pApp->m_pMainWnd = nullptr;
    return true;
}
}  // namespace

// The name is built from the four arguments, so equal arguments give the same name, and later
// calls find the class through GetClassInfoW instead of registering it again. The name is held in
// a per-thread buffer that the next call on this thread overwrites, so use or copy it before
// calling again. Classes made here use DefWindowProcW; windows reach AfxWndProc only by
// subclassing. A failed registration gives null.
LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    static thread_local wchar_t name[96];
    swprintf(name, 96, L"TQAfx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
             static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    WNDCLASSW wc{};
    // Falls back to the executable's module handle when no instance handle is set.
    HINSTANCE hInst = AfxGetInstanceHandle() ? AfxGetInstanceHandle() : GetModuleHandleW(nullptr);
    if (!GetClassInfoW(hInst, name, &wc)) {
        wc.style = nClassStyle;
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = hInst;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.hIcon = hIcon;
        wc.lpszClassName = name;
        if (!RegisterClassW(&wc))
            return nullptr;
    }
    return name;
}

// ---------------------------------------------------------------------------------------
// Message dispatch

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    // Windows without a permanent object get plain default handling.
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);

    CMessageScope scope;   // temporaries made from here on belong to this message
    // The outer message is saved so that a nested dispatch restores it, keeping Default() correct
    // for the outer handler.
    CurrentMessage saved = t_currentMessage;
    t_currentMessage = {hWnd, message, wParam, lParam};
    LRESULT result = 0;
    // Any exception from a handler is stopped here and the result stays 0; CException objects are
    // deleted, others are dropped.
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // Nothing may unwind through the platform's message dispatch.
        e->Delete();
    } catch (...) {
    }
    t_currentMessage = saved;
    // WM_NCDESTROY's cleanup runs after the handler and outside the try. It detaches the object,
    // may post the quit message, and ends with PostNcDestroy, so pWnd is not touched after it.
    if (message == WM_NCDESTROY)
        pWnd->OnNcDestroy();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The message map gets the first chance; only an unhandled message reaches DefWindowProc,
    // which chains to the saved procedure of a subclassed window.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Without a control window the command comes from a menu (code 0) or an accelerator
    // (code 1): both are plain commands for ON_COMMAND. A control's notification keeps its
    // code (BN_CLICKED is 0 and so reaches ON_COMMAND too, as usual).
    int nCode = lParam == 0 ? 0 : HIWORD(wParam);
    // For example, menu item 101 arrives as wParam 101 with lParam 0 and looks up (101, 0). An
    // edit control's change notification keeps its nonzero code and so does not match an
    // ON_COMMAND entry.
    return OnCmdMsg(LOWORD(wParam), nCode);
}

// Returns TRUE and stores the result when a handler ran; FALSE sends the caller to default
// processing. pResult may be null.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    // WM_COMMAND never reaches the map lookup below: an unmatched command goes to default
    // processing, and a handled one yields 1.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }

    if (message == WM_NOTIFY) {
        LRESULT lNotify = 0;
        if (OnNotify(wParam, lParam, &lNotify)) {
            if (pResult)
                *pResult = lNotify;
            return TRUE;
        }
        // No ON_NOTIFY entry: an ON_MESSAGE(WM_NOTIFY, ...) entry may take it below.
    }
    // The high word of lParam is nonzero for the window menu, which is skipped. Other popups get
    // their items updated before they show, and the message still goes on to the map and to
    // default handling.
    if (message == WM_INITMENUPOPUP && !HIWORD(lParam))
        UpdateMenuItems(CMenu::FromHandle(reinterpret_cast<HMENU>(wParam)));

    UINT lookup = message;
    UINT nCtlColor = 0;
    // The seven WM_CTLCOLOR* messages share one entry keyed by WM_CTLCOLOR. The offset from
    // WM_CTLCOLORMSGBOX becomes nCtlColor: WM_CTLCOLOREDIT gives 1 and WM_CTLCOLORSTATIC gives 6.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        lookup = WM_CTLCOLOR;
        nCtlColor = message - WM_CTLCOLORMSGBOX;
    }
    // Window messages match only entries with code 0 and ID 0; the first match in the class chain
    // wins.
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), lookup, 0, 0);
    if (e == nullptr)
        return FALSE;

    MessageMapFunctions mmf;
    mmf.pfn = e->pfn;
    switch (e->nSig) {
    case AfxSig_vv:
        (this->*mmf.pfn_vv)();
        break;
    case AfxSig_bD:
        lResult = (this->*mmf.pfn_bD)(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        break;
    case AfxSig_hDWw:
        lResult = reinterpret_cast<LRESULT>((this->*mmf.pfn_hDWw)(
            CDC::FromHandle(reinterpret_cast<HDC>(wParam)),
            CWnd::FromHandle(reinterpret_cast<HWND>(lParam)), nCtlColor));
        break;
    case AfxSig_l_p:
        lResult = (this->*mmf.pfn_l_p)(CPoint(GET_X_LPARAM_(lParam), GET_Y_LPARAM_(lParam)));
        break;
    case AfxSig_vwp:
        (this->*mmf.pfn_vwp)(static_cast<UINT>(wParam), CPoint(GET_X_LPARAM_(lParam), GET_Y_LPARAM_(lParam)));
        break;
    case AfxSig_lwl:
        lResult = (this->*mmf.pfn_lwl)(wParam, lParam);
        break;
    // The two halves are read unsigned: the low word is the width and the high word the height for
    // a size message.
    case AfxSig_vwii:
        (this->*mmf.pfn_vwii)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vt:
        (this->*mmf.pfn_vt)(static_cast<UINT_PTR>(wParam));
        break;
    case AfxSig_is:
        lResult = (this->*mmf.pfn_is)(reinterpret_cast<LPCREATESTRUCT>(lParam));
        break;
    case AfxSig_vbw:
        (this->*mmf.pfn_vbw)(static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        break;
    case AfxSig_vWp:
        (this->*mmf.pfn_vWp)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)),
                             CPoint(GET_X_LPARAM_(lParam), GET_Y_LPARAM_(lParam)));
        break;
    case AfxSig_vDROP:
        (this->*mmf.pfn_vDROP)(reinterpret_cast<HDROP>(wParam));
        break;
    case AfxSig_vwwSB:
        // The scroll bar is null for the window's own bars (and for a message without one).
        (this->*mmf.pfn_vwwSB)(LOWORD(wParam), HIWORD(wParam),
                               reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(lParam))));
        break;
    case AfxSig_vMMI:
        (this->*mmf.pfn_vMMI)(reinterpret_cast<MINMAXINFO*>(lParam));
        break;
    case AfxSig_vwl:
        (this->*mmf.pfn_vwl)(static_cast<UINT>(wParam), lParam);
        break;
    case AfxSig_hv:
        lResult = reinterpret_cast<LRESULT>((this->*mmf.pfn_hv)());
        break;
    case AfxSig_vwww:
        (this->*mmf.pfn_vwww)(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_bWww:
        lResult = (this->*mmf.pfn_bWww)(CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), LOWORD(lParam),
                                        HIWORD(lParam));
        break;
    // An entry with an unknown signature counts as unhandled, so the message goes to default
    // processing.
    default:
        return FALSE;
    }
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR == nullptr)
        return FALSE;
    // The sender's ID is a UINT_PTR in the header; control IDs are 16-bit values in
    // templates and menus, and the map holds UINT ranges.
    UINT nID = static_cast<UINT>(pNMHDR->idFrom);
    // For example, an idFrom above 0xFFFFFFFF on a 64-bit build is rejected instead of being
    // truncated into some other control's ID.
    if (static_cast<UINT_PTR>(nID) != pNMHDR->idFrom)
        return FALSE;
    // Matches the notification code together with an ID range, so one entry can serve a range of
    // controls.
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_NOTIFY, pNMHDR->code, nID);
    if (e == nullptr)
        return FALSE;
    MessageMapFunctions mmf;
    mmf.pfn = e->pfn;
    LRESULT lResult = 0;
    // Only the two notification signatures are called; any other entry gives FALSE, so OnWndMsg
    // can still try an ON_MESSAGE(WM_NOTIFY) entry.
    if (e->nSig == AfxSig_vNMHDRpl)
        (this->*mmf.pfn_NMHDR)(pNMHDR, &lResult);
    else if (e->nSig == AfxSig_vwNMHDRpl)
        (this->*mmf.pfn_wNMHDR)(nID, pNMHDR, &lResult);
    else
        return FALSE;
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

// Each command item is run through DoUpdate with this window as target and bDisableIfNoHandler
// FALSE, so an item without an update handler keeps its current state. Items are addressed by
// position through m_nIndex.
void CWnd::UpdateMenuItems(CMenu* pPopup)
{
    if (pPopup == nullptr)
        return;
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    // GetMenuItemCount reports failure as -1, which would otherwise loop over a huge range.
    if (state.m_nIndexMax == static_cast<UINT>(-1))
        return;
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
            continue;   // separators and items that open a submenu
        // Cleared for each item, since the same CCmdUI is reused across the loop.
        state.m_pSubMenu = nullptr;
        state.DoUpdate(this, FALSE);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A subclassed window chains to the procedure it had before AfxWndProc; any other window goes
    // to the platform default.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // The saved message is sent to this object's own window, not to the saved hWnd.
    const CurrentMessage& m = t_currentMessage;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

void CWnd::OnNcDestroy()
{
    HWND h = m_hWnd;
    if (h != nullptr && m_pfnSuper != nullptr) {
        // Give the window back its own procedure before it goes.
        if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(h, GWLP_WNDPROC)) == &AfxWndProc)
            SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
    // After this, FromHandlePermanent no longer finds the object, so any later message for the
    // handle gets plain default handling.
    Detach();
    // The main window's end ends the application's message loop, when it runs on this
    // thread (a dialog run as main window from InitInstance posts nothing: no loop of the
    // application waits, and a later message box would take the WM_QUIT for its own).
    if (ForgetMainWindow(this) && AfxAppLoopRunsOnThisThread())
        ::PostQuitMessage(0);
    // Last step; AfxWndProc touches the object no further once this returns.
    PostNcDestroy();
}

// The base version does nothing.
void CWnd::PostNcDestroy() {}

const AFX_MSGMAP* PASCAL CWnd::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr}};
    // CWnd's map has no entries of its own and chains to CCmdTarget's.
    static const AFX_MSGMAP map = {&CCmdTarget::GetThisMessageMap, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

// Each stock handler ignores its arguments and passes the message now being dispatched to default
// processing through Default(), so a derived handler can call the base one to get default
// behaviour for that message.
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnPaint() { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnDropFiles(HDROP) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }

// FALSE means the message was not consumed and goes on to normal translation and dispatch.
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// ---------------------------------------------------------------------------------------
// Creation and the rest

namespace {
// The object that the window being created on this thread is for: the creation hook
// subclasses the window as soon as the platform makes it, so that WM_NCCREATE, WM_CREATE
// and the rest reach the object's message map.
thread_local CWnd* t_pWndInit = nullptr;

LRESULT CALLBACK CreationHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    // Only the first window creation after CCreationHook sets t_pWndInit is taken. Clearing it
    // before subclassing means no window created during the new window's WM_NCCREATE or WM_CREATE
    // is taken for the same object.
    if (nCode == HCBT_CREATEWND && t_pWndInit != nullptr) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;   // only the first window: one the object's creation makes
        // Exceptions are dropped here so that none leaves the hook.
        try {
            pWnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    // Every event is passed on, and the next hook's answer is returned, so this hook never blocks
    // a creation itself.
    return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
}

class CCreationHook
{
public:
    // Installs a CBT hook for the current thread only, and points t_pWndInit at the object for as
    // long as this guard lives.
    explicit CCreationHook(CWnd* pWnd)
        : m_pPrevious(t_pWndInit),
          m_hHook(::SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId()))
    {
        t_pWndInit = pWnd;
    }
    ~CCreationHook()
    {
        // Restores the value found at construction, so a creation nested inside another object's
        // OnCreate gives back the outer state when it ends.
        t_pWndInit = m_pPrevious;
        if (m_hHook != nullptr)
            ::UnhookWindowsHookEx(m_hHook);
    }
    CCreationHook(const CCreationHook&) = delete;
    CCreationHook& operator=(const CCreationHook&) = delete;
    bool Installed() const { return m_hHook != nullptr; }

private:
    CWnd* m_pPrevious;
    HHOOK m_hHook;
};
}  // namespace

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // Fails when the object already holds a window.
    if (m_hWnd != nullptr)
        return FALSE;
    // With no class name, a class is registered with double clicks, the arrow cursor and the
    // window-color background brush.
    if (lpszClassName == nullptr)
        lpszClassName = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW),
                                            reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    HWND h = nullptr;
    {
        // The hook lives only for the CreateWindowExW call and is removed before this function
        // returns.
        CCreationHook hook(this);
        h = ::CreateWindowExW(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth, nHeight,
                              hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    }
    if (h == nullptr)
        return FALSE;   // OnCreate refused, say: WM_NCDESTROY has detached us already
    // The hook subclassed the window during creation, so every message from WM_NCCREATE on reached
    // the map.
    if (m_hWnd == h)
        return TRUE;
    // Without the hook: subclassed after the fact, as a window of ours all the same.
    return m_hWnd == nullptr && SubclassWindow(h);
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    // WS_CHILD is always added. The ID travels in the menu argument, and the rectangle becomes
    // position and size: (10, 20, 110, 70) gives 100 by 50 at (10, 20).
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    HWND h = m_hWnd;
    // Read before destruction, because WM_NCDESTROY through AfxWndProc clears m_pfnSuper and
    // detaches a subclassed window.
    bool subclassed = m_pfnSuper != nullptr;
    BOOL ok = ::DestroyWindow(h);
    // A window we did not subclass never tells us it is gone.
    if (!subclassed && m_hWnd == h)
        Detach();
    return ok;
}

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const { return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::GetWindowText(CString& rString) const
{
    // A length of zero or less gives an empty string without calling GetWindowTextW.
    int nLength = ::GetWindowTextLengthW(m_hWnd);
    if (nLength <= 0) {
        rString.Empty();
        return;
    }
    // The count passed includes the terminator. ReleaseBuffer takes the number of characters
    // actually copied, which can be fewer than the reported length, and 0 on failure.
    int nGot = ::GetWindowTextW(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer(nGot > 0 ? nGot : 0);
}

// These navigation helpers give the permanent object when there is one, otherwise a temporary
// wrapper that lasts only until temporaries are deleted.
CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    // Converts the rectangle to position and size: (10, 20, 110, 70) moves to (10, 20) at 100 by
    // 50.
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {
// Nothing is written when the bits already match, and FALSE is returned. For example, style 0x30
// with dwRemove 0x10 and dwAdd 0 becomes 0x20. A nonzero nFlags, such as SWP_FRAMECHANGED, makes
// SetWindowPos apply the change without moving, sizing, reordering or activating the window.
BOOL ModifyLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    DWORD dwStyle = static_cast<DWORD>(GetWindowLongW(hWnd, nIndex));
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    SetWindowLongW(hWnd, nIndex, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) { return ModifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

namespace {
// Converting a rectangle through a mirrored window exchanges its sides: put them back so
// that left stays the smaller.
void UnmirrorRect(HWND hWnd, LPRECT lpRect)
{
    if (GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
        LONG t = lpRect->left;
        lpRect->left = lpRect->right;
        lpRect->right = t;
    }
}
}  // namespace

// A RECT is laid out as left, top, right, bottom, so it converts as two points: the top-left
// corner and the bottom-right corner.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ScreenToClient(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    UnmirrorRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect));
    ::ClientToScreen(m_hWnd, reinterpret_cast<LPPOINT>(lpRect) + 1);
    UnmirrorRect(m_hWnd, lpRect);
}

int CWnd::SetWindowRgn(HRGN hRgn, BOOL bRedraw) { return ::SetWindowRgn(m_hWnd, hRgn, bRedraw); }
int CWnd::GetWindowRgn(HRGN hRgn) const { return ::GetWindowRgn(m_hWnd, hRgn); }

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT rcWindow, rcArea;
    GetWindowRect(&rcWindow);
    // Centers over the alternate owner if one is given, otherwise over the window's owner. A
    // missing or hidden window falls back to the primary monitor's work area.
    HWND hOwner = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetWindow(m_hWnd, GW_OWNER);
    if (hOwner != nullptr && ::IsWindowVisible(hOwner))
        ::GetWindowRect(hOwner, &rcArea);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcArea, 0);
    int w = rcWindow.right - rcWindow.left, h = rcWindow.bottom - rcWindow.top;
    // For example, an area from 0 to 1000 and a width of 200 gives x = (0 + 1000 - 200) / 2 = 400.
    int x = (rcArea.left + rcArea.right - w) / 2, y = (rcArea.top + rcArea.bottom - h) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    // A null region argument means no update region is given.
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
}

// The DC comes back as a CDC wrapper and must be returned through ReleaseDC on the same window.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
// A null pDC gives 0 without releasing anything.
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* pMenu) { return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // Any CException thrown during the exchange is deleted and reported as FALSE; other exceptions
    // propagate to the caller.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Device contexts bound to a window

IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd->m_hWnd)
{
    // BeginPaint failure throws, so a constructed CPaintDC always holds a paint DC that the
    // destructor ends with EndPaint.
    HDC h = ::BeginPaint(m_hWnd, &m_ps);
    if (h == nullptr)
        AfxThrowInvalidArgException();
    Attach(h);
}

CPaintDC::~CPaintDC()
{
    // The handle is detached before EndPaint frees it, so the object does not keep it.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // A null pWnd passes a null window, and GetDC then returns a DC for the whole screen.
    HDC h = ::GetDC(m_hWnd);
    if (h == nullptr)
        AfxThrowInvalidArgException();
    Attach(h);
}

// Detach returns the handle, which is released on the same window it came from.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    // As with CClientDC, a null pWnd takes the DC of the whole screen.
    HDC h = ::GetWindowDC(m_hWnd);
    if (h == nullptr)
        AfxThrowInvalidArgException();
    Attach(h);
}

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
