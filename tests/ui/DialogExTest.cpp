// SPDX-License-Identifier: MIT
// CDialogEx (hollow-brush dialog base) and GetCtrlRect.
#include <TQBase.h>
#include <gtest/gtest.h>

namespace {

// Template 7200 holds controls 1001 to 1004, 7201 is a page with control 2001, and 7202 is a
// right-to-left layout dialog.
constexpr int kGeometryDialog = 7200;
constexpr int kInnerPage = 7201;
constexpr int kMirroredDialog = 7202;

// Reaches the protected message-map members.
class CProbeDialog : public CDialogEx
{
public:
    CProbeDialog(int id) : CDialogEx(id, nullptr) {}
    // CProbeDialog declares no map of its own, so both accessors yield CDialogEx's map, whether it
    // is reached statically or through the virtual call.
    static const AFX_MSGMAP* Map() { return GetThisMessageMap(); }
    const AFX_MSGMAP* VirtualMap() const { return GetMessageMap(); }
};

CRect WindowRectIn(HWND dialog, int id)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(dialog, id), &rc);
    return rc;
}

TEST(CDialogExTest, IsADynamicClassDerivedFromCDialog)
{
    CRuntimeClass* rc = RUNTIME_CLASS(CDialogEx);
    EXPECT_STREQ("CDialogEx", rc->m_lpszClassName);
    // A schema of 0xFFFF and no creation function mark a dynamic class that cannot be created by
    // name. The size check expects CDialogEx to add no data to CDialog.
    EXPECT_EQ(0xFFFFu, rc->m_wSchema);
    EXPECT_EQ(nullptr, rc->m_pfnCreateObject);
    EXPECT_EQ(RUNTIME_CLASS(CDialog), rc->m_pfnGetBaseClass());
    EXPECT_EQ(static_cast<int>(sizeof(CDialog)), rc->m_nObjectSize);
    CProbeDialog dialog(kGeometryDialog);
    EXPECT_TRUE(dialog.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_EQ(rc, dialog.GetRuntimeClass());
}

TEST(CDialogExTest, ItsMessageMapHoldsOnlyTheControlColourEntry)
{
    CProbeDialog dialog(kGeometryDialog);
    const AFX_MSGMAP* map = CProbeDialog::Map();
    EXPECT_EQ(map, dialog.VirtualMap());
    EXPECT_EQ(CDialog::GetThisMessageMap(), map->pfnGetBaseMap());
    // Entry 0 is the colour handler and entry 1 is already the end marker, so the map holds
    // exactly one entry.
    EXPECT_EQ(static_cast<UINT>(WM_CTLCOLOR), map->lpEntries[0].nMessage);
    EXPECT_EQ(static_cast<UINT_PTR>(AfxSig_end), map->lpEntries[1].nSig);
}

TEST(CDialogExTest, AnswersEveryControlColourRequestWithTheHollowBrush)
{
    CProbeDialog dialog(kGeometryDialog);
    ASSERT_TRUE(dialog.Create(kGeometryDialog));
    HDC hdc = ::GetDC(dialog.m_hWnd);
    const HBRUSH hollow = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    struct Case { UINT message; HWND control; };
    // The dialog itself stands as the control for WM_CTLCOLORDLG. Control 1004 serves both the
    // static and the edit request, because only the message is under test.
    const Case cases[] = {
        {WM_CTLCOLORSTATIC, ::GetDlgItem(dialog.m_hWnd, 1004)},
        {WM_CTLCOLORBTN, ::GetDlgItem(dialog.m_hWnd, 1001)},
        {WM_CTLCOLORDLG, dialog.m_hWnd},
        {WM_CTLCOLOREDIT, ::GetDlgItem(dialog.m_hWnd, 1004)},
    };
    for (const Case& c : cases) {
        LRESULT brush = ::SendMessageW(dialog.m_hWnd, c.message, reinterpret_cast<WPARAM>(hdc),
                                       reinterpret_cast<LPARAM>(c.control));
        EXPECT_EQ(reinterpret_cast<LRESULT>(hollow), brush) << "message " << c.message;
    }
    ::ReleaseDC(dialog.m_hWnd, hdc);
    dialog.DestroyWindow();
}

TEST(CDialogExTest, AMissingTemplateMakesDoModalFail)
{
    // No template with ID 7299 exists, so DoModal cannot create the window and returns -1.
    CProbeDialog dialog(7299);
    EXPECT_EQ(-1, dialog.DoModal());
}

TEST(GetCtrlRectTest, GivesTheEmptyRectangleForEveryFailure)
{
    CProbeDialog dialog(kGeometryDialog);
    ASSERT_TRUE(dialog.Create(kGeometryDialog));
    HWND hDlg = dialog.m_hWnd;
    const CRect empty(0, 0, 0, 0);
    EXPECT_EQ(empty, GetCtrlRect(nullptr, 1001));
    // ID 9999 names no control of the dialog.
    EXPECT_EQ(empty, GetCtrlRect(hDlg, 9999));

    // A control of a page nested in the dialog is not a direct child.
    HWND hPage = ::CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kInnerPage), hDlg, nullptr, 0);
    ASSERT_NE(nullptr, hPage);
    // Control 2001 belongs to the page, so the lookup through the dialog fails. It succeeds
    // through the page.
    EXPECT_EQ(empty, GetCtrlRect(hDlg, 2001));
    EXPECT_NE(empty, GetCtrlRect(hPage, 2001));

    dialog.DestroyWindow();
    // Once the dialog is destroyed, hDlg no longer names a window.
    EXPECT_EQ(empty, GetCtrlRect(hDlg, 1001));
}

TEST(GetCtrlRectTest, GivesClientCoordinatesOfVisibleHiddenAndDisabledControls)
{
    CProbeDialog dialog(kGeometryDialog);
    ASSERT_TRUE(dialog.Create(kGeometryDialog));
    HWND hDlg = dialog.m_hWnd;
    for (int id : {1001, 1002, 1003, 1004}) {
        CRect screen = WindowRectIn(hDlg, id);
        CPoint origin(0, 0);
        ::ClientToScreen(hDlg, &origin);
        // Screen coordinates become client coordinates by subtracting the client origin: a control
        // at screen (110, 220) with the origin at (100, 200) lies at (10, 20).
        CRect expected(screen.left - origin.x, screen.top - origin.y, screen.right - origin.x,
                       screen.bottom - origin.y);
        CRect got = GetCtrlRect(hDlg, static_cast<unsigned>(id));
        EXPECT_EQ(expected, got) << "control " << id;
        EXPECT_FALSE(got.IsRectEmpty()) << "control " << id;
    }
    // The test expects template 7200 to place control 1001 at the client origin.
    CRect atOrigin = GetCtrlRect(hDlg, 1001);
    EXPECT_EQ(0, atOrigin.left);
    EXPECT_EQ(0, atOrigin.top);
    EXPECT_EQ(WindowRectIn(hDlg, 1001).Width(), atOrigin.Width());
    dialog.DestroyWindow();
}

TEST(GetCtrlRectTest, KeepsLeftNotGreaterThanRightInAMirroredDialog)
{
    CProbeDialog dialog(kMirroredDialog);
    ASSERT_TRUE(dialog.Create(kMirroredDialog));
    ASSERT_TRUE(dialog.GetExStyle() & WS_EX_LAYOUTRTL);
    CRect client;
    dialog.GetClientRect(&client);
    for (int id : {1001, 1004}) {
        CRect got = GetCtrlRect(dialog.m_hWnd, static_cast<unsigned>(id));
        EXPECT_LT(got.left, got.right) << "control " << id;
        // Mirroring may swap the screen edges, but the width must stay that of the window.
        EXPECT_EQ(WindowRectIn(dialog.m_hWnd, id).Width(), got.Width()) << "control " << id;
        EXPECT_GE(got.left, 0);
        EXPECT_LE(got.right, client.right);
    }
    // The control at the logical origin sits at the right edge of a mirrored dialog... in
    // mirrored client coordinates, its left is 0 as in the plain one.
    EXPECT_EQ(0, GetCtrlRect(dialog.m_hWnd, 1001).left);
    dialog.DestroyWindow();
}

}  // namespace
