// How long temporary wrappers live. FromHandle gives a temporary wrapper for a handle that
// no object of ours owns; it must stay valid until the message that asked for it is done,
// also when that message runs a modal dialog meanwhile (a message box, say).
#include "TestApp.h"
#include "TestResources.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A modal dialog that lets its loop go idle, then runs `onTimer` from a timer message and
// ends. `onTimer` may set the timer again (SetTimer with kTimer) to run once more.
class CTimedDialog : public CDialog
{
public:
    static constexpr UINT_PTR kTimer = 1;

    explicit CTimedDialog(std::function<bool(CTimedDialog&)> onTimer = {})
        : CDialog(static_cast<UINT>(IDD_TEST_DIALOG)), m_onTimer(std::move(onTimer))
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ::SetTimer(m_hWnd, kTimer, 30, nullptr);
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kTimer) {
            ::KillTimer(m_hWnd, kTimer);
            // true: call again on the next timer message
            if (!m_onTimer || !m_onTimer(*this))
                EndDialog(IDOK);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    std::function<bool(CTimedDialog&)> m_onTimer;
};

// Whether `p` is still the wrapper that FromHandle gives for hWnd. The memory of a deleted
// wrapper is taken by objects of the same size first, so that a new wrapper cannot be made
// at the old address.
bool StillTheWrapperOf(CWnd* p, HWND hWnd)
{
    std::vector<std::unique_ptr<CWnd>> occupants;
    for (int i = 0; i < 64; ++i)
        occupants.push_back(std::make_unique<CWnd>());
    return CWnd::FromHandle(hWnd) == p && p->m_hWnd == hWnd;
}

TEST(TemporaryWrapperTest, AMessageKeepsItsTemporariesWhileItRunsAModalDialog)
{
    bool kept = false;
    CTimedDialog outer([&](CTimedDialog& dialog) {
        HWND hButton = ::GetDlgItem(dialog.m_hWnd, IDC_TEST_BUTTON);
        CWnd* pButton = dialog.GetDlgItem(IDC_TEST_BUTTON);   // a temporary of this message
        CTimedDialog inner;                                   // goes idle, then ends
        EXPECT_EQ(IDOK, inner.DoModal());
        kept = StillTheWrapperOf(pButton, hButton);
        return false;
    });
    ASSERT_EQ(IDOK, outer.DoModal());
    EXPECT_TRUE(kept);
    AfxDeleteTempMaps();
}

TEST(TemporaryWrapperTest, CodeOutsideAnyMessageKeepsItsTemporariesAcrossAModalDialog)
{
    HWND hDesktop = ::GetDesktopWindow();
    CWnd* pDesktop = CWnd::FromHandle(hDesktop);
    CTimedDialog dialog;
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_TRUE(StillTheWrapperOf(pDesktop, hDesktop));
    AfxDeleteTempMaps();
}

// A host whose only loops are modal dialogs started outside any message (a dialog-based
// host without the application's loop) must not collect temporaries without end: the
// outermost modal loop deletes, when idle, those that its finished messages made.
TEST(TemporaryWrapperTest, TheOutermostModalLoopDeletesTheTemporariesOfFinishedMessages)
{
    AfxDeleteTempMaps();
    CWnd* pDesktop = CWnd::FromHandle(::GetDesktopWindow());   // made outside any message
    int madeByTheMessage = 0;
    int leftAfterIdle = -1;
    int timerCalls = 0;
    CTimedDialog dialog([&](CTimedDialog& d) {
        if (++timerCalls == 1) {
            int before = AfxTestTemporaryCount();
            d.GetDlgItem(IDC_TEST_BUTTON);
            d.GetDlgItem(IDC_TEST_TEXT);
            CDC* pDC = d.GetDC();
            CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
            d.ReleaseDC(pDC);
            madeByTheMessage = AfxTestTemporaryCount() - before;
            // Long enough for the loop to find its queue empty (idle) meanwhile.
            ::SetTimer(d.m_hWnd, CTimedDialog::kTimer, 250, nullptr);
            return true;
        }
        leftAfterIdle = AfxTestTemporaryCount();
        return false;
    });
    ASSERT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(4, madeByTheMessage);
    EXPECT_EQ(1, leftAfterIdle);   // only the one made outside the dialog's messages
    EXPECT_TRUE(StillTheWrapperOf(pDesktop, ::GetDesktopWindow()));
    AfxDeleteTempMaps();
    EXPECT_EQ(0, AfxTestTemporaryCount());
}

int g_temporariesWhenTheTimerRan = -1;

void CALLBACK CountTemporariesAndQuit(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    g_temporariesWhenTheTimerRan = AfxTestTemporaryCount();
    ::PostQuitMessage(3);
}

TEST(TemporaryWrapperTest, TheApplicationLoopDeletesEveryTemporaryWhenIdle)
{
    CWnd::FromHandle(::GetDesktopWindow());
    ASSERT_GT(AfxTestTemporaryCount(), 0);
    g_temporariesWhenTheTimerRan = -1;
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &CountTemporariesAndQuit);
    ASSERT_NE(0u, timer);
    EXPECT_EQ(3, TestApp().Run());
    EXPECT_EQ(0, g_temporariesWhenTheTimerRan);
}

}  // namespace
