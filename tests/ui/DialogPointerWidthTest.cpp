// SPDX-License-Identifier: MIT
// A dialog object that lives above 4 GB (in a 64-bit process) reaches its window: the
// object travels to the dialog procedure as the creation parameter, and its controls are
// bound to it. In a 32-bit process the same runs with ordinary memory.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "HighMemory.h"

namespace {

class CBoundDialog : public CDialog
{
public:
    CBoundDialog() : CDialog(7200u) {}
    int m_initCalls = 0;
    CButton m_button;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1001, m_button); }
    BOOL OnInitDialog() override
    {
        ++m_initCalls;
        return CDialog::OnInitDialog();
    }
};

TEST(DialogPointerWidth, DialogObjectAboveFourGigabytesReceivesItsWindow)
{
    HighMemory memory(sizeof(CBoundDialog));
    if (sizeof(void*) == 8) {
        ASSERT_TRUE(memory.AboveFourGigabytes());
    }
    CBoundDialog* dialog = memory.Construct<CBoundDialog>();
    ASSERT_TRUE(dialog->Create(7200));
    EXPECT_EQ(1, dialog->m_initCalls);
    EXPECT_EQ(dialog, CWnd::FromHandlePermanent(dialog->m_hWnd));
    ASSERT_NE(nullptr, dialog->m_button.m_hWnd);
    EXPECT_EQ(&dialog->m_button, CWnd::FromHandlePermanent(::GetDlgItem(dialog->m_hWnd, 1001)));
    EXPECT_TRUE(dialog->DestroyWindow());
    EXPECT_EQ(nullptr, dialog->m_hWnd);
    HighMemory::Destroy(dialog);
}

}  // namespace
