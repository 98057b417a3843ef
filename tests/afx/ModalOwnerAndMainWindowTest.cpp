// SPDX-License-Identifier: MIT
// How a modal dialog leaves its owner and how the main window leaves the application:
// the owner is enabled again however DoModal ends, an exception included; a destroyed main
// window is no longer AfxGetMainWnd() and ends the application's loop; a dialog opened on
// a worker thread does not take the main window of another thread as its owner.
#include "TestApp.h"
#include "TestResources.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

namespace {

constexpr UINT WM_THROW_NOW = WM_APP + 17;

// Throws from PreTranslateMessage, which the modal loop calls directly (not through a
// window procedure), when the message it posted to itself in OnInitDialog comes.
class CThrowingDialog : public CDialog
{
public:
    enum class Kind { FrameworkException, StdException };
    explicit CThrowingDialog(Kind kind) : CDialog(IDD_TEST_DIALOG), m_kind(kind) {}
    HWND seenWindow = nullptr;

protected:
    BOOL OnInitDialog() override
    {
        seenWindow = m_hWnd;
        PostMessage(WM_THROW_NOW);
        return CDialog::OnInitDialog();
    }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_THROW_NOW) {
            if (m_kind == Kind::FrameworkException)
                AfxThrowInvalidArgException();
            throw std::runtime_error("handler failed");
        }
        return CDialog::PreTranslateMessage(pMsg);
    }

private:
    Kind m_kind;
};

// A visible main window of ours, made the application's for the test's life.
class MainWindowFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(main.CreateEx(0, nullptr, L"main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                  nullptr, nullptr));
        TestApp().m_pMainWnd = &main;
    }
    void TearDown() override
    {
        TestApp().m_pMainWnd = nullptr;
        if (main.m_hWnd != nullptr) {
            ::EnableWindow(main.m_hWnd, TRUE);
            main.DestroyWindow();
        }
    }
    CWnd main;
};

using ModalOwnerTest = MainWindowFixture;

TEST_F(ModalOwnerTest, AFrameworkExceptionOutOfTheLoopEndsTheDialogAndEnablesTheOwner)
{
    CThrowingDialog dialog(CThrowingDialog::Kind::FrameworkException);
    INT_PTR result = 0;
    bool escaped = false;
    try {
        result = dialog.DoModal();
    } catch (CException* e) {
        e->Delete();
        escaped = true;
    }
    EXPECT_FALSE(escaped);
    EXPECT_EQ(-1, result);
    EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));
    EXPECT_EQ(nullptr, dialog.m_hWnd);
    EXPECT_FALSE(::IsWindow(dialog.seenWindow));
}

TEST_F(ModalOwnerTest, AnyOtherExceptionReachesTheCallerWithTheOwnerEnabledAndTheWindowGone)
{
    CThrowingDialog dialog(CThrowingDialog::Kind::StdException);
    bool caught = false;
    try {
        dialog.DoModal();
    } catch (const std::runtime_error&) {
        caught = true;
        // Checked here, before the dialog object's destructor could tidy up.
        EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));
        EXPECT_FALSE(::IsWindow(dialog.seenWindow));
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));
}

// The usual heap main window: it deletes itself once its window is gone.
class CHeapMainWindow : public CWnd
{
public:
    explicit CHeapMainWindow(std::atomic<int>* pDeleted) : m_pDeleted(pDeleted) {}

protected:
    void PostNcDestroy() override
    {
        ++*m_pDeleted;
        delete this;
    }

private:
    std::atomic<int>* m_pDeleted;
};

TEST(MainWindowTest, ADestroyedMainWindowIsForgottenAndEndsTheApplicationsLoop)
{
    std::atomic<int> deleted{0};
    auto* pMain = new CHeapMainWindow(&deleted);
    ASSERT_TRUE(pMain->CreateEx(0, nullptr, L"heap main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    TestApp().m_pMainWnd = pMain;
    pMain->PostMessage(WM_CLOSE);   // the default handling destroys the window

    // Should Run not end by itself, a guard ends it after a while, so the test fails
    // rather than hangs.
    const DWORD uiThread = ::GetCurrentThreadId();
    std::atomic<bool> done{false}, guardFired{false};
    std::thread guard([&] {
        for (int i = 0; i < 100 && !done; ++i)
            ::Sleep(50);
        if (!done) {
            guardFired = true;
            ::PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
        }
    });
    int exitCode = TestApp().Run();
    done = true;
    guard.join();

    EXPECT_EQ(1, deleted.load());
    EXPECT_FALSE(guardFired.load()) << "Run went on after the main window was destroyed";
    EXPECT_EQ(0, exitCode);
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    TestApp().m_pMainWnd = nullptr;
}

// A dialog-based host runs its main dialog from InitInstance, with no loop of the
// application: the dialog's end forgets it and leaves no WM_QUIT behind for the next
// modal loop (a message box in ExitInstance, say).
TEST(MainWindowTest, AMainDialogRunFromInitInstanceIsForgottenWithoutAQuitMessage)
{
    struct CEndAtOnce : CDialog
    {
        CEndAtOnce() : CDialog(IDD_TEST_DIALOG) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            EndDialog(IDOK);
            return TRUE;
        }
    };
    {
        CEndAtOnce dialog;
        TestApp().m_pMainWnd = &dialog;
        EXPECT_EQ(IDOK, dialog.DoModal());
        EXPECT_EQ(nullptr, AfxGetMainWnd());
    }
    MSG msg;
    EXPECT_FALSE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    TestApp().m_pMainWnd = nullptr;
}

TEST(MainWindowTest, DeletingTheMainWindowObjectForgetsIt)
{
    HWND h = ::CreateWindowExW(0, L"STATIC", L"attached", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, h);
    {
        CWnd attached;
        ASSERT_TRUE(attached.Attach(h));
        TestApp().m_pMainWnd = &attached;
        attached.Detach();   // the object goes, the window stays
    }
    EXPECT_EQ(nullptr, AfxGetMainWnd());
    TestApp().m_pMainWnd = nullptr;
    ::DestroyWindow(h);
}

// A worker thread opens a modal dialog while the UI thread waits for it without pumping
// messages. Owned by the main window of the UI thread, the dialog would disable it, and
// EnableWindow waits for the blocked thread: neither would go on.
using WorkerDialogTest = MainWindowFixture;

TEST_F(WorkerDialogTest, ADialogOnAWorkerThreadIsNotOwnedByAnotherThreadsMainWindow)
{
    struct CEndAtOnce : CDialog
    {
        CEndAtOnce() : CDialog(IDD_TEST_DIALOG) {}
        HWND owner = nullptr;
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            owner = ::GetWindow(m_hWnd, GW_OWNER);
            EndDialog(IDOK);
            return TRUE;
        }
    };
    INT_PTR result = 0;
    HWND owner = reinterpret_cast<HWND>(1);
    std::thread worker([&] {
        CEndAtOnce dialog;
        result = dialog.DoModal();
        owner = dialog.owner;
    });
    // Wait without pumping, as a UI thread joining its worker does; should the worker be
    // stuck, pump to free it so that the test fails rather than hangs.
    std::atomic<bool> finished{false};
    std::thread watcher([&] { worker.join(); finished = true; });
    bool blocked = false;
    for (int i = 0; i < 100 && !finished; ++i)
        ::Sleep(50);
    if (!finished) {
        blocked = true;
        while (!finished) {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageW(&msg);
            ::Sleep(10);
        }
    }
    watcher.join();
    EXPECT_FALSE(blocked) << "the worker's dialog waited for the UI thread";
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(nullptr, owner);
    EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));
}

}  // namespace
