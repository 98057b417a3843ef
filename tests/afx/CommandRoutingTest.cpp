// SPDX-License-Identifier: MIT
// WM_COMMAND routing through message maps: menus and accelerators reach ON_COMMAND
// handlers alike; of a control's notifications only BN_CLICKED (code 0) does, as usual.
#include "TestResources.h"

#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

// Counts the ON_COMMAND calls for ID_TEST_OPEN, so each case can check whether the handler ran.
class CCommandWindow : public CWnd
{
public:
    int opened = 0;

protected:
    void OnOpen() { ++opened; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
    ON_COMMAND(ID_TEST_OPEN, OnOpen)
END_MESSAGE_MAP()

// A hidden window of ours with a button child whose ID is the command's.
class CommandRoutingTest : public testing::Test
{
protected:
    // The button gets ID_TEST_OPEN as its control ID, so its notifications carry the same ID as
    // the command.
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"commands", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        hButton = ::CreateWindowExW(0, L"BUTTON", L"b", WS_CHILD | BS_PUSHBUTTON, 0, 0, 20, 20, window.m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(ID_TEST_OPEN)), nullptr, nullptr);
        ASSERT_NE(nullptr, hButton);
    }
    void TearDown() override { window.DestroyWindow(); }

    CCommandWindow window;
    HWND hButton = nullptr;
};

TEST_F(CommandRoutingTest, MenusAndAcceleratorsReachTheSameHandler)
{
    struct Case
    {
        const char* name;
        WORD nCode;
        bool fromControl;
        int opened;
    };
    // A zero lParam marks a menu or accelerator, whose handler runs for either code; with the
    // button's handle as lParam, only BN_CLICKED (0) reaches it and BN_PAINT (1) does not.
    const Case cases[] = {
        {"a menu item (code 0)", 0, false, 1},
        {"an accelerator (code 1)", 1, false, 1},
        {"a control's BN_CLICKED (code 0)", BN_CLICKED, true, 1},
        {"a control's other notification (code 1)", BN_PAINT, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, so counts do not add up across cases.
        window.opened = 0;
        window.SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEST_OPEN, c.nCode),
                           c.fromControl ? reinterpret_cast<LPARAM>(hButton) : 0);
        EXPECT_EQ(c.opened, window.opened);
    }
}

TEST_F(CommandRoutingTest, AKeyOfTheAcceleratorTableRunsTheCommand)
{
    ACCEL accel{FVIRTKEY, VK_F5, ID_TEST_OPEN};
    HACCEL hAccel = ::CreateAcceleratorTableW(&accel, 1);
    ASSERT_NE(nullptr, hAccel);
    MSG msg{};
    msg.hwnd = window.m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    // lParam 1 is a repeat count of one.
    msg.lParam = 1;
    // TranslateAccelerator sends the WM_COMMAND straight to the window, so opened is already 1
    // when it returns.
    EXPECT_TRUE(::TranslateAcceleratorW(window.m_hWnd, hAccel, &msg));
    EXPECT_EQ(1, window.opened);
    ::DestroyAcceleratorTable(hAccel);
}

}  // namespace
