// SPDX-License-Identifier: MIT
// Every message-map entry reaches its handler with the usual signature and the message's
// arguments unpacked; the result goes back to the sender where there is one.
#include "HighMemory.h"
#include "TestResources.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The ten command IDs 7400 through 7409 form one range served by both OnTool and OnUpdateTool. The
// tests probe both ends of the range, one past it (7410), and 7401, the only ID that OnUpdateTool
// disables.
constexpr UINT kFirstTool = 7400, kLastTool = 7409;

// Each handler appends a tag to calls and stores what it was handed in the public fields, so a
// test sends one message and reads back which handler ran and how its arguments were unpacked.
// Several handlers share a, b, c, lastWnd and lastPoint, so only the latest message's values
// survive.
class CAllEntriesWnd : public CWnd
{
public:
    // Tags in the order the handlers ran. SetUp clears it after creation, so "create" never
    // appears in the expected sequences of the fixture tests.
    std::vector<std::string> calls;
    UINT lastId = 0;
    UINT_PTR lastTimer = 0;
    CPoint lastPoint;
    CWnd* lastWnd = nullptr;
    UINT a = 0, b = 0, c = 0;
    NMHDR* lastHeader = nullptr;
    LPARAM lastLParam = 0;
    bool refuseCreate = false;
    // Starts at -1, which is neither TRUE nor FALSE, so reading TRUE afterwards proves
    // OnShowWindow ran and got the flag.
    BOOL shownWith = -1;
    int createdWithExtra = 0;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        calls.push_back("create");
        // lpCreateParams is the last argument given to CreateEx and is read here as an int (99 in
        // the creation test). When nothing was passed, createdWithExtra becomes 0.
        createdWithExtra = lpCreateStruct->lpCreateParams ? *static_cast<int*>(lpCreateStruct->lpCreateParams) : 0;
        // Returning -1 refuses creation. CreateEx then returns false and m_hWnd stays null, which
        // the creation test checks with refuseCreate set.
        return refuseCreate ? -1 : 0;
    }
    void OnTimer(UINT_PTR nIDEvent) { calls.push_back("timer"); lastTimer = nIDEvent; }
    void OnShowWindow(BOOL bShow, UINT) { calls.push_back("show"); shownWith = bShow; }
    void OnContextMenu(CWnd* pWnd, CPoint pos) { calls.push_back("context"); lastWnd = pWnd; lastPoint = pos; }
    void OnDropFiles(HDROP hDropInfo) { calls.push_back("drop"); lastLParam = reinterpret_cast<LPARAM>(hDropInfo); }
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        calls.push_back("hscroll");
        a = nSBCode;
        b = nPos;
        // The pointer is kept as a CWnd* so the test can check with IsKindOf that the framework
        // wrapped the child scroll bar as a CScrollBar.
        lastWnd = reinterpret_cast<CWnd*>(pScrollBar);
    }
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) { calls.push_back("vscroll"); a = nSBCode; b = nPos; }
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI)
    {
        calls.push_back("minmax");
        // The handler answers only by writing into the sender's MINMAXINFO. The test reads 321
        // back from the struct it sent.
        lpMMI->ptMinTrackSize.x = 321;
    }
    void OnSysCommand(UINT nID, LPARAM lParam) { calls.push_back("syscommand"); a = nID; lastLParam = lParam; }
    HCURSOR OnQueryDragIcon()
    {
        calls.push_back("dragicon");
        // A recognizable number rather than a real cursor. The test expects it as the SendMessage
        // result, which shows the handler's return value reaches the sender.
        return reinterpret_cast<HCURSOR>(static_cast<INT_PTR>(0x1234));
    }
    void OnMouseMove(UINT nFlags, CPoint point) { calls.push_back("move"); a = nFlags; lastPoint = point; }
    void OnLButtonUp(UINT nFlags, CPoint point) { calls.push_back("lup"); a = nFlags; lastPoint = point; }
    void OnRButtonDown(UINT nFlags, CPoint point) { calls.push_back("rdown"); a = nFlags; lastPoint = point; }
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { calls.push_back("key"); a = nChar; b = nRepCnt; c = nFlags; }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        calls.push_back("cursor");
        lastWnd = pWnd;
        a = nHitTest;
        b = message;
        return TRUE;
    }
    void OnTool(UINT nID) { calls.push_back("tool"); lastId = nID; }
    // m_nID tells the shared range handler which item it is updating. In a menu holding 7400 and
    // 7401, the first ends up enabled and the second grayed.
    void OnUpdateTool(CCmdUI* pCmdUI) { calls.push_back("update"); pCmdUI->Enable(pCmdUI->m_nID != kFirstTool + 1); }
    void OnEditChange() { calls.push_back("enchange"); }
    void OnEditKillFocus() { calls.push_back("enkillfocus"); }
    void OnComboSel() { calls.push_back("cbnsel"); }
    void OnListSel() { calls.push_back("lbnsel"); }
    void OnListDblClk() { calls.push_back("lbndblclk"); }
    void OnButtonDouble() { calls.push_back("bndouble"); }
    // The value written through pResult (77 here, 88 in OnRangeNotify) becomes the result of the
    // sender's WM_NOTIFY.
    void OnItemNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        calls.push_back("notify");
        lastHeader = pNMHDR;
        *pResult = 77;
    }
    void OnRangeNotify(UINT id, NMHDR* pNMHDR, LRESULT* pResult)
    {
        calls.push_back("notifyrange");
        lastId = id;
        lastHeader = pNMHDR;
        *pResult = 88;
    }

    DECLARE_MESSAGE_MAP()
};

// Control notifications match on both the control ID and the notification code, so ID 101 with
// EN_SETFOCUS finds no entry. ON_NOTIFY_RANGE covers IDs 200 through 210 inclusive.
BEGIN_MESSAGE_MAP(CAllEntriesWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_SHOWWINDOW()
    ON_WM_CONTEXTMENU()
    ON_WM_DROPFILES()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_GETMINMAXINFO()
    ON_WM_SYSCOMMAND()
    ON_WM_QUERYDRAGICON()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
    ON_COMMAND_RANGE(kFirstTool, kLastTool, OnTool)
    ON_UPDATE_COMMAND_UI_RANGE(kFirstTool, kLastTool, OnUpdateTool)
    ON_EN_CHANGE(101, OnEditChange)
    ON_EN_KILLFOCUS(101, OnEditKillFocus)
    ON_CBN_SELCHANGE(102, OnComboSel)
    ON_LBN_SELCHANGE(103, OnListSel)
    ON_LBN_DBLCLK(103, OnListDblClk)
    ON_BN_DOUBLECLICKED(104, OnButtonDouble)
    ON_NOTIFY(NM_CLICK, 105, OnItemNotify)
    ON_NOTIFY_RANGE(NM_DBLCLK, 200, 210, OnRangeNotify)
END_MESSAGE_MAP()

class MessageMapEntriesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"entries", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr));
        wnd.calls.clear();
    }
    void TearDown() override { wnd.DestroyWindow(); }
    CAllEntriesWnd wnd;
};

TEST_F(MessageMapEntriesTest, WindowMessagesReachTheirHandlersWithTheirArgumentsUnpacked)
{
    // A real scroll bar child with ID 50 gives WM_CONTEXTMENU, WM_HSCROLL and WM_SETCURSOR a
    // genuine handle, which the framework maps to a window object.
    HWND hChild = ::CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | SBS_HORZ, 0, 0, 50, 10, wnd.m_hWnd,
                                    reinterpret_cast<HMENU>(50), nullptr, nullptr);
    ASSERT_NE(nullptr, hChild);

    wnd.SendMessage(WM_TIMER, 42);
    EXPECT_EQ(42u, wnd.lastTimer);

    wnd.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hChild), MAKELPARAM(-1, -1));
    EXPECT_EQ(hChild, wnd.lastWnd ? wnd.lastWnd->m_hWnd : nullptr);
    // MAKELPARAM(-1, -1) puts 0xFFFF in both halves. Read as unsigned that would be 65535, so
    // expecting -1 shows the coordinates are sign-extended.
    EXPECT_EQ(CPoint(-1, -1), wnd.lastPoint) << "the keyboard's context menu keeps its sign";

    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000), reinterpret_cast<LPARAM>(hChild));
    EXPECT_EQ(static_cast<UINT>(SB_THUMBTRACK), wnd.a);
    // 40000 is above 32767, so a sign-extended position would not equal 40000. Getting 40000 back
    // proves the 16-bit field is read unsigned.
    EXPECT_EQ(40000u, wnd.b) << "the 16-bit position is unsigned";
    ASSERT_NE(nullptr, wnd.lastWnd);
    EXPECT_EQ(hChild, wnd.lastWnd->m_hWnd);
    EXPECT_TRUE(wnd.lastWnd->IsKindOf(RUNTIME_CLASS(CScrollBar)));

    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
    EXPECT_EQ(static_cast<UINT>(SB_LINEDOWN), wnd.a);

    MINMAXINFO info{};
    wnd.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(321, info.ptMinTrackSize.x);

    wnd.SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 'f');
    EXPECT_EQ(static_cast<UINT>(SC_KEYMENU), wnd.a);
    EXPECT_EQ('f', wnd.lastLParam);

    EXPECT_EQ(0x1234, wnd.SendMessage(WM_QUERYDRAGICON));

    wnd.SendMessage(WM_MOUSEMOVE, MK_SHIFT, MAKELPARAM(-5, 7));
    EXPECT_EQ(static_cast<UINT>(MK_SHIFT), wnd.a);
    EXPECT_EQ(CPoint(-5, 7), wnd.lastPoint);
    wnd.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 4));
    EXPECT_EQ(CPoint(3, 4), wnd.lastPoint);
    wnd.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(8, 9));
    EXPECT_EQ(CPoint(8, 9), wnd.lastPoint);

    // The low word of lParam (3) is the repeat count and the high word (0x013F) the flags. The
    // handler must receive them split apart as nRepCnt and nFlags.
    wnd.SendMessage(WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x013F));
    EXPECT_EQ(static_cast<UINT>(VK_F5), wnd.a);
    EXPECT_EQ(3u, wnd.b);
    EXPECT_EQ(0x013Fu, wnd.c);

    // lParam carries the hit-test code in its low word and the mouse message in its high word. The
    // handler's TRUE comes back as the result.
    EXPECT_EQ(TRUE, wnd.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(hChild), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(static_cast<UINT>(HTCLIENT), wnd.a);
    EXPECT_EQ(static_cast<UINT>(WM_MOUSEMOVE), wnd.b);

    wnd.SendMessage(WM_DROPFILES, 0x5678);
    EXPECT_EQ(0x5678, wnd.lastLParam);

    // Each message sent above reached exactly one handler, once, in sending order. WM_SHOWWINDOW
    // has not been sent yet.
    EXPECT_EQ((std::vector<std::string>{"timer", "context", "hscroll", "vscroll", "minmax", "syscommand", "dragicon",
                                         "move", "lup", "rdown", "key", "cursor", "drop"}),
              wnd.calls);

    // Showing the window may bring other messages too, so only the presence of "show" is checked,
    // not the whole list.
    wnd.ShowWindow(SW_SHOW);
    EXPECT_NE(wnd.calls.end(), std::find(wnd.calls.begin(), wnd.calls.end(), std::string("show")));
    EXPECT_EQ(TRUE, wnd.shownWith);
}

TEST_F(MessageMapEntriesTest, CommandRangesAndControlNotificationsFindTheirHandlers)
{
    // This button's handle serves as lParam for every control notification below, whichever ID and
    // code the wParam names.
    HWND hButton = ::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD, 0, 0, 10, 10, wnd.m_hWnd,
                                     reinterpret_cast<HMENU>(104), nullptr, nullptr);
    LPARAM from = reinterpret_cast<LPARAM>(hButton);
    struct Case
    {
        WPARAM wParam;
        LPARAM lParam;
        const char* call;   // nullptr: no handler
    };
    const Case cases[] = {
        {MAKEWPARAM(kFirstTool, 0), 0, "tool"},
        {MAKEWPARAM(kLastTool, 1), 0, "tool"},           // an accelerator
        {MAKEWPARAM(kLastTool + 1, 0), 0, nullptr},
        {MAKEWPARAM(101, EN_CHANGE), from, "enchange"},
        {MAKEWPARAM(101, EN_KILLFOCUS), from, "enkillfocus"},
        {MAKEWPARAM(101, EN_SETFOCUS), from, nullptr},
        {MAKEWPARAM(102, CBN_SELCHANGE), from, "cbnsel"},
        {MAKEWPARAM(103, LBN_SELCHANGE), from, "lbnsel"},
        {MAKEWPARAM(103, LBN_DBLCLK), from, "lbndblclk"},
        {MAKEWPARAM(104, BN_DOUBLECLICKED), from, "bndouble"},
        {MAKEWPARAM(102, LBN_SELCHANGE), from, "cbnsel"},   // the same code (1) from a combo's ID
    };
    // calls is cleared for each case, so finding exactly one tag, or none, tells whether that
    // entry alone matched.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << LOWORD(c.wParam) << " code " << HIWORD(c.wParam));
        wnd.calls.clear();
        wnd.SendMessage(WM_COMMAND, c.wParam, c.lParam);
        if (c.call == nullptr) {
            EXPECT_TRUE(wnd.calls.empty());
        } else {
            ASSERT_EQ(1u, wnd.calls.size());
            EXPECT_EQ(c.call, wnd.calls[0]);
        }
    }
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kFirstTool + 3, 0), 0);
    // 7403 lies inside the range. lastId shows that OnTool is told which command it got.
    EXPECT_EQ(kFirstTool + 3, wnd.lastId) << "the range handler is told which command";
}

TEST_F(MessageMapEntriesTest, NotificationsReachTheirHandlerWhichSetsTheResult)
{
    NMHDR header{};
    header.hwndFrom = wnd.m_hWnd;
    header.idFrom = 105;
    header.code = NM_CLICK;
    EXPECT_EQ(77, wnd.SendMessage(WM_NOTIFY, 105, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(&header, wnd.lastHeader);

    header.idFrom = 207;
    header.code = NM_DBLCLK;
    // 207 falls inside 200 through 210, so OnRangeNotify receives the ID and its 88 is returned.
    EXPECT_EQ(88, wnd.SendMessage(WM_NOTIFY, 207, reinterpret_cast<LPARAM>(&header)));
    EXPECT_EQ(207u, wnd.lastId);

    wnd.calls.clear();
    header.idFrom = 211;
    // 211 is one past the notify range, and NM_RCLICK from 105 matches no entry. Both sends return
    // 0 and reach no handler.
    EXPECT_EQ(0, wnd.SendMessage(WM_NOTIFY, 211, reinterpret_cast<LPARAM>(&header)));
    header.idFrom = 105;
    header.code = NM_RCLICK;
    EXPECT_EQ(0, wnd.SendMessage(WM_NOTIFY, 105, reinterpret_cast<LPARAM>(&header)));
    EXPECT_TRUE(wnd.calls.empty());
}

// In a 64-bit program the header may lie above 4 GB and idFrom is 64 bits wide: the
// handler gets the very header, and an ID whose upper half is set is no control's ID.
TEST_F(MessageMapEntriesTest, NotificationHeadersAndIdsKeepTheirFullWidth)
{
    HighMemory memory(4096);
    auto* pHeader = memory.Construct<NMHDR>();
    pHeader->hwndFrom = wnd.m_hWnd;
    pHeader->idFrom = 105;
    pHeader->code = NM_CLICK;
    EXPECT_EQ(77, wnd.SendMessage(WM_NOTIFY, 105, reinterpret_cast<LPARAM>(pHeader)));
    EXPECT_EQ(pHeader, wnd.lastHeader);
#ifdef _WIN64
    EXPECT_TRUE(memory.AboveFourGigabytes());
    wnd.calls.clear();
    // Bit 32 is set while the lower 32 bits still read 105, so only a comparison over the full
    // width tells this ID apart. The test expects no handler to run and a result of 0.
    pHeader->idFrom = static_cast<UINT_PTR>(0x100000000ull | 105);
    EXPECT_EQ(0, wnd.SendMessage(WM_NOTIFY, 105, reinterpret_cast<LPARAM>(pHeader)));
    EXPECT_TRUE(wnd.calls.empty());
#endif
    HighMemory::Destroy(pHeader);
}

TEST(MessageMapCreation, OnCreateRunsDuringCreationAndCanRefuseIt)
{
    int extra = 99;
    CAllEntriesWnd wnd;
    // &extra travels as lpCreateParams. OnCreate runs inside CreateEx, so "create" is already the
    // first tag when CreateEx returns.
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"created", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, &extra));
    ASSERT_FALSE(wnd.calls.empty());
    EXPECT_EQ("create", wnd.calls[0]);
    EXPECT_EQ(99, wnd.createdWithExtra);
    wnd.DestroyWindow();

    CAllEntriesWnd refused;
    refused.refuseCreate = true;
    EXPECT_FALSE(refused.CreateEx(0, nullptr, L"refused", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(nullptr, refused.m_hWnd);
    // The refused window must leave no permanent window object behind, whether or not a window
    // with that title still exists.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(::FindWindowW(nullptr, L"refused")));

    // A child control made through its class's Create is ours from the start, too.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CEdit edit;
    // GetDlgItem returning &edit itself shows the CEdit is attached to its window as soon as
    // Create returns.
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 50, 20), &parent, 300));
    EXPECT_EQ(&edit, parent.GetDlgItem(300));
    EXPECT_EQ(300, edit.GetDlgCtrlID());
    parent.DestroyWindow();
    // Destroying the parent destroys its child too, and the edit object's m_hWnd is cleared along
    // with it.
    EXPECT_EQ(nullptr, edit.m_hWnd) << "the control let go of its window with it";
}

TEST(MessageMapUpdateUi, ItemsOfAMenuAboutToOpenAreUpdatedByTheirHandlers)
{
    CAllEntriesWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"menus", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    CMenu popup;
    ASSERT_TRUE(popup.CreatePopupMenu());
    popup.AppendMenu(MF_STRING, kFirstTool, L"one");
    popup.AppendMenu(MF_STRING, kFirstTool + 1, L"two");
    popup.AppendMenu(MF_SEPARATOR);
    // 7999 has no update handler. It is grayed beforehand to show that nothing changes it.
    popup.AppendMenu(MF_STRING | MF_GRAYED, 7999, L"no handler");
    wnd.calls.clear();
    // With HIWORD(lParam) 0, the update handler runs for each item in the range. The separator and
    // 7999 have none, so there are exactly two "update" tags.
    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), 0);
    EXPECT_EQ(2, std::count(wnd.calls.begin(), wnd.calls.end(), std::string("update")));
    EXPECT_FALSE(popup.GetMenuState(kFirstTool, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup.GetMenuState(kFirstTool + 1, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup.GetMenuState(7999, MF_BYCOMMAND) & MF_GRAYED) << "an item without a handler is left alone";

    // The window menu (HIWORD set) is not ours to update.
    wnd.calls.clear();
    // A high word of 1 marks the window's system menu, for which no update handlers run.
    wnd.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.m_hMenu), MAKELPARAM(0, 1));
    EXPECT_TRUE(wnd.calls.empty());
    wnd.DestroyWindow();
}

}  // namespace
