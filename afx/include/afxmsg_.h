// SPDX-License-Identifier: MIT
// Message-map entries: the table a class declares with BEGIN_MESSAGE_MAP ... END_MESSAGE_MAP
// and the handler signatures the dispatcher (CWnd::OnWndMsg, CCmdTarget::OnCmdMsg) knows.
// Included by afxwnd.h; hosts do not include it themselves.
//
// Every entry names the handler with the usual signature, checked by the compiler: the
// member is cast to the base class's pointer-to-member type of that signature, so a
// handler with another signature does not compile.
//
// Deviations from the usual framework, on purpose:
// - ON_UPDATE_COMMAND_UI handlers run for the items of any pop-up menu a window of ours
//   opens (WM_INITMENUPOPUP: its menu bar and TrackPopupMenu menus), dialogs included; the
//   usual framework does it for frame windows only.
// - ON_WM_CREATE reaches windows made with CWnd::Create/CreateEx (subclassed from the
//   moment the platform creates them); a dialog's controls come from its template and
//   never see WM_CREATE through us.
// - Messages are not reflected to controls (no ON_NOTIFY_REFLECT / ON_CONTROL_REFLECT).
#pragma once

// What the message-map declarations use, so the header also compiles on its own.
#include "afxtypes.h"

class CWnd;

class CCmdTarget;
class CCmdUI;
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
    AfxSig_vw,        // void (UINT)                 ON_COMMAND_RANGE
    AfxSig_vNMHDRpl,  // void (NMHDR*, LRESULT*)     ON_NOTIFY
    AfxSig_vwNMHDRpl, // void (UINT, NMHDR*, LRESULT*)  ON_NOTIFY_RANGE
    AfxSig_cmdui,     // void (CCmdUI*)              ON_UPDATE_COMMAND_UI
    AfxSig_vt,        // void (UINT_PTR)             WM_TIMER
    AfxSig_is,        // int (LPCREATESTRUCT)        WM_CREATE
    AfxSig_vbw,       // void (BOOL, UINT)           WM_SHOWWINDOW
    AfxSig_vWp,       // void (CWnd*, CPoint)        WM_CONTEXTMENU
    AfxSig_vDROP,     // void (HDROP)                WM_DROPFILES
    AfxSig_vwwSB,     // void (UINT, UINT, CScrollBar*)  WM_HSCROLL, WM_VSCROLL
    AfxSig_vMMI,      // void (MINMAXINFO*)          WM_GETMINMAXINFO
    AfxSig_vwl,       // void (UINT, LPARAM)         WM_SYSCOMMAND
    AfxSig_hv,        // HCURSOR ()                  WM_QUERYDRAGICON
    AfxSig_vwww,      // void (UINT, UINT, UINT)     WM_KEYDOWN
    AfxSig_bWww,      // BOOL (CWnd*, UINT, UINT)    WM_SETCURSOR
};

// The code an ON_UPDATE_COMMAND_UI entry carries in place of a notification code.
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;
    UINT nCode;       // notification code (WM_COMMAND, WM_NOTIFY)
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

// A window message without IDs.
#define AFX_WM_ENTRY(message, sig, type, fn) \
    {static_cast<UINT>(message), 0, 0, 0, sig, AFX_MSG_CAST(sig, type, fn)},

// ---------------------------------------------------------------------------------------
// Commands and notifications

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv, \
     AFX_MSG_CAST(AfxSig_vv, void (CCmdTarget::*)(), memberFxn)},
// One handler for the commands idFirst..idLast; it receives the command's ID.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, 0, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), AfxSig_vw, \
     AFX_MSG_CAST(AfxSig_vw, void (CCmdTarget::*)(UINT), memberFxn)},
// Called before a pop-up menu opens, for each of its items with this command ID.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_cmdui, \
     AFX_MSG_CAST(AfxSig_cmdui, void (CCmdTarget::*)(CCmdUI*), memberFxn)},
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn) \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, static_cast<UINT>(idFirst), static_cast<UINT>(idLast), AfxSig_cmdui, \
     AFX_MSG_CAST(AfxSig_cmdui, void (CCmdTarget::*)(CCmdUI*), memberFxn)},
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vv, \
     AFX_MSG_CAST(AfxSig_vv, void (CCmdTarget::*)(), memberFxn)},
#define ON_CONTROL_RANGE(wNotifyCode, idFirst, idLast, memberFxn) \
    {WM_COMMAND, static_cast<UINT>(wNotifyCode), static_cast<UINT>(idFirst), static_cast<UINT>(idLast), AfxSig_vw, \
     AFX_MSG_CAST(AfxSig_vw, void (CCmdTarget::*)(UINT), memberFxn)},
// WM_NOTIFY from control id with this code: handler(NMHDR* pNMHDR, LRESULT* pResult);
// *pResult starts at 0 and is what the control receives.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(id), static_cast<UINT>(id), AfxSig_vNMHDRpl, \
     AFX_MSG_CAST(AfxSig_vNMHDRpl, void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)},
// The same for the controls idFirst..idLast: handler(UINT id, NMHDR*, LRESULT*).
#define ON_NOTIFY_RANGE(wNotifyCode, idFirst, idLast, memberFxn) \
    {WM_NOTIFY, static_cast<UINT>(wNotifyCode), static_cast<UINT>(idFirst), static_cast<UINT>(idLast), \
     AfxSig_vwNMHDRpl, AFX_MSG_CAST(AfxSig_vwNMHDRpl, void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)},

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---------------------------------------------------------------------------------------
// Window messages, each with the usual handler name and signature

#define ON_WM_ERASEBKGND() AFX_WM_ENTRY(WM_ERASEBKGND, AfxSig_bD, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_CTLCOLOR() AFX_WM_ENTRY(WM_CTLCOLOR, AfxSig_hDWw, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, AfxSig_vv, void (CWnd::*)(), OnPaint)
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, AfxSig_l_p, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, AfxSig_vv, void (CWnd::*)(), OnDestroy)
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, AfxSig_vv, void (CWnd::*)(), OnClose)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, AfxSig_vwii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_LBUTTONDOWN() AFX_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_WM_ENTRY(WM_LBUTTONUP, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_RBUTTONDOWN() AFX_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_MOUSEMOVE() AFX_WM_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, AfxSig_vt, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_CREATE() AFX_WM_ENTRY(WM_CREATE, AfxSig_is, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_SHOWWINDOW() AFX_WM_ENTRY(WM_SHOWWINDOW, AfxSig_vbw, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_DROPFILES() AFX_WM_ENTRY(WM_DROPFILES, AfxSig_vDROP, void (CWnd::*)(HDROP), OnDropFiles)
#define ON_WM_HSCROLL() \
    AFX_WM_ENTRY(WM_HSCROLL, AfxSig_vwwSB, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
    AFX_WM_ENTRY(WM_VSCROLL, AfxSig_vwwSB, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_GETMINMAXINFO() \
    AFX_WM_ENTRY(WM_GETMINMAXINFO, AfxSig_vMMI, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, AfxSig_vwl, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_QUERYDRAGICON() AFX_WM_ENTRY(WM_QUERYDRAGICON, AfxSig_hv, HCURSOR (CWnd::*)(), OnQueryDragIcon)
#define ON_WM_KEYDOWN() AFX_WM_ENTRY(WM_KEYDOWN, AfxSig_vwww, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_SETCURSOR() AFX_WM_ENTRY(WM_SETCURSOR, AfxSig_bWww, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)

// A message of the host's own (or any other): handler LRESULT (WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn) \
    {static_cast<UINT>(message), 0, 0, 0, AfxSig_lwl, \
     AFX_MSG_CAST(AfxSig_lwl, LRESULT (CWnd::*)(WPARAM, LPARAM), memberFxn)},
