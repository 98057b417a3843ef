// SPDX-License-Identifier: MIT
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
// ends.
class CTimedDialog : public CDialog
{
public:
    static constexpr UINT_PTR kTimer = 1;
    // Long enough for the loop to show the dialog and find its queue empty (idle) first.
    static constexpr UINT kDelayMs = 250;

    explicit CTimedDialog(std::function<void(CTimedDialog&)> onTimer = {})
        : CDialog(static_cast<UINT>(IDD_TEST_DIALOG)), m_onTimer(std::move(onTimer))
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        ::SetTimer(m_hWnd, kTimer, kDelayMs, nullptr);
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER && wParam == kTimer) {
            ::KillTimer(m_hWnd, kTimer);
            if (m_onTimer)
                m_onTimer(*this);
            EndDialog(IDOK);
            return 0;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void(CTimedDialog&)> m_onTimer;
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
// host without the application's loop) must not collect temporaries without end: such a
// loop deletes, when idle, those that only messages were given, the last messages of an
// earlier dialog included; those that code outside any message was given stay.
TEST(TemporaryWrapperTest, AModalLoopOutsideAnyMessageDeletesTheTemporariesOfDoneMessages)
{
    AfxDeleteTempMaps();
    CWnd* pDesktop = CWnd::FromHandle(::GetDesktopWindow());   // given to code outside messages

    // The first dialog's last message makes temporaries and ends the dialog: no idle follows.
    int madeByTheMessage = 0;
    CTimedDialog first([&](CTimedDialog& d) {
        int before = AfxTestTemporaryCount();
        d.GetDlgItem(IDC_TEST_BUTTON);
        d.GetDlgItem(IDC_TEST_TEXT);
        CDC* pDC = d.GetDC();
        CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        d.ReleaseDC(pDC);
        madeByTheMessage = AfxTestTemporaryCount() - before;
    });
    ASSERT_EQ(IDOK, first.DoModal());
    EXPECT_EQ(4, madeByTheMessage);
    EXPECT_EQ(1 + 4, AfxTestTemporaryCount());   // ending a dialog deletes none

    // The second dialog's loop has been idle before its timer runs.
    int leftAfterIdle = -1;
    CTimedDialog second([&](CTimedDialog&) {
        leftAfterIdle = AfxTestTemporaryCount();
    });
    ASSERT_EQ(IDOK, second.DoModal());
    EXPECT_EQ(1, leftAfterIdle);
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
