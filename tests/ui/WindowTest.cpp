// SPDX-License-Identifier: MIT
// CWnd's handle maps, window-tree walking and text, and the application's message loop.
#include "TestApp.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CWndTest, FromHandleGivesTheOwnerOrOneTemporaryPerWindow)
{
    // A modeless dialog created from template 7200, whose controls 1001 to 1004 the tests below
    // use.
    CDialog dialog(7200u);
    ASSERT_TRUE(dialog.Create(7200));
    EXPECT_EQ(&dialog, CWnd::FromHandle(dialog.m_hWnd));
    EXPECT_EQ(&dialog, CWnd::FromHandlePermanent(dialog.m_hWnd));

    HWND hButton = ::GetDlgItem(dialog.m_hWnd, 1001);
    // A control with no bound object gets a temporary CWnd. The same temporary is returned on a
    // second call until AfxDeleteTempMaps frees it, and FromHandlePermanent never returns it.
    CWnd* temporary = CWnd::FromHandle(hButton);
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(hButton, temporary->m_hWnd);
    EXPECT_EQ(temporary, CWnd::FromHandle(hButton));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hButton));
    EXPECT_EQ(nullptr, CWnd::FromHandle(nullptr));

    // Binding the control makes its object the one found.
    CButton button;
    // Binding attaches the button object to the existing control, so FromHandle now returns it
    // instead of the temporary.
    ASSERT_TRUE(button.SubclassDlgItem(1001, &dialog));
    EXPECT_EQ(&button, CWnd::FromHandle(hButton));
    AfxDeleteTempMaps();

    dialog.DestroyWindow();
    // Destroying the dialog clears its handle and also clears the bound button's, since the child
    // window is destroyed with its parent.
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_EQ(nullptr, button.m_hWnd);   // unbound when its window went
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(hButton));
}

TEST(CWndTest, WalksChildrenInZOrderAndReadsAndWritesTheirTexts)
{
    CDialog dialog(7200u);
    ASSERT_TRUE(dialog.Create(7200));
    std::vector<int> ids;
    // GetTopWindow followed by GW_HWNDNEXT visits the children from the top of the Z order down.
    for (CWnd* child = dialog.GetTopWindow(); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
        ids.push_back(child->GetDlgCtrlID());
    EXPECT_EQ((std::vector<int>{1001, 1002, 1003, 1004}), ids);

    CWnd* text = dialog.GetDlgItem(1004);
    ASSERT_NE(nullptr, text);
    CString read;
    text->GetWindowText(read);
    EXPECT_STREQ(L"text", read);
    // 5000 characters checks that GetWindowText reads the full length instead of a fixed-size
    // buffer.
    CString longText(L'x', 5000);
    text->SetWindowText(longText);
    text->GetWindowText(read);
    EXPECT_EQ(5000, read.GetLength());
    dialog.GetWindowText(read);
    EXPECT_STREQ(L"Geometry", read);
    AfxDeleteTempMaps();
    dialog.DestroyWindow();
}

TEST(CWndTest, ModifyStyleChangesOnlyWhatItNames)
{
    CDialog dialog(7200u);
    ASSERT_TRUE(dialog.Create(7200));
    CWnd* hidden = dialog.GetDlgItem(1002);
    EXPECT_FALSE(hidden->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(hidden->ModifyStyle(0, WS_VISIBLE));
    EXPECT_TRUE(hidden->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(hidden->GetStyle() & WS_CHILD);
    // ModifyStyle returns false when the requested bit is already set.
    EXPECT_FALSE(hidden->ModifyStyle(0, WS_VISIBLE));   // nothing to change
    AfxDeleteTempMaps();
    dialog.DestroyWindow();
}

TEST(CWinAppTest, RunReturnsTheQuitCode)
{
    ::PostQuitMessage(7);
    EXPECT_EQ(7, TestApp().Run());
}

}  // namespace
