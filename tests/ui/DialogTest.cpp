// SPDX-License-Identifier: MIT
// CDialog's modal loop in the cases the message box does not reach.
#include <TQBase.h>
#include <gtest/gtest.h>

namespace {

class CEndsAtOnce : public CDialog
{
public:
    CEndsAtOnce() : CDialog(7200u) {}
    int controlsBound = 0;
protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, 1001, m_button);
        ++controlsBound;
    }
    BOOL OnInitDialog() override
    {
        // The base OnInitDialog runs the data exchange, which binds m_button and counts one
        // binding. EndDialog then ends the dialog before the modal loop starts, so DoModal returns
        // 42 and destroys the window.
        CDialog::OnInitDialog();
        EndDialog(42);
        return TRUE;
    }
    CButton m_button;
};

TEST(CDialogTest, EndDialogDuringInitEndsTheModalLoopAtOnce)
{
    CEndsAtOnce dialog;
    EXPECT_EQ(42, dialog.DoModal());
    EXPECT_EQ(1, dialog.controlsBound);
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

TEST(CDialogTest, ABadControlIdInDataExchangeFailsUpdateData)
{
    struct CBadBinding : CDialog
    {
        CBadBinding() : CDialog(7200u) {}
        // The template has no control 4242, so the exchange fails: UpdateData returns FALSE and
        // m_button stays unbound.
        void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 4242, m_button); }
        CButton m_button;
    } dialog;
    ASSERT_TRUE(dialog.Create(7200));
    EXPECT_FALSE(dialog.UpdateData(FALSE));
    EXPECT_EQ(nullptr, dialog.m_button.m_hWnd);
    dialog.DestroyWindow();
}

}  // namespace
