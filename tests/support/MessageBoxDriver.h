// SPDX-License-Identifier: MIT
// Drives a message box the way a user would, from a watcher thread, while the test's own
// thread sits in the box's modal loop:
//
//     MessageBoxDriver driver(PressKey(VK_RETURN));
//     unsigned result = MyMessageBox(L"Text", 4);   // returns once the watcher answered
//     EXPECT_EQ(L"Text", driver.Seen().text);
//
// The watcher waits for a visible box of the calling thread (a window with the text
// control 7011), records what it shows, then performs the action. Given a thread of
// another process (a host program the test started), it drives that thread's boxes. A box that is still
// open a while after the action is closed with IDCANCEL, so a test fails instead of
// hanging.
#pragma once

#include <afxwin.h>

#include <functional>
#include <thread>
#include <vector>

#include "WindowPicture.h"

struct BoxSnapshot
{
    bool found = false;
    HWND box = nullptr;
    CString text;                       // of the text control
    std::vector<int> visibleButtons;    // control IDs, in 7007..7010 order
    CRect windowRect;                   // screen coordinates
    CRect clientRect;
    CRect textRect;                     // text control, client coordinates
    HWND owner = nullptr;
    HWND focus = nullptr;
    int focusId = 0;
    bool hasCaption = false;
};

using BoxAction = std::function<void(HWND box, DWORD uiThread)>;

BoxAction ClickButton(int controlId);
BoxAction PressKey(UINT vk);              // WM_KEYDOWN/WM_KEYUP to the focused window
BoxAction PressKeys(std::vector<UINT> vks);
BoxAction PressAltF4();
// Real keystrokes through the system's input queue (Ctrl+C and the like).
BoxAction TypeChord(std::vector<WORD> vks);
BoxAction Then(BoxAction first, BoxAction second);
// Runs `inspect` while the box is open, then `close`.
BoxAction Inspect(std::function<void(HWND box)> inspect, BoxAction close);

class MessageBoxDriver
{
public:
    explicit MessageBoxDriver(BoxAction action);
    // The boxes of `uiThread`, which may belong to another process.
    MessageBoxDriver(DWORD uiThread, BoxAction action);
    ~MessageBoxDriver();
    MessageBoxDriver(const MessageBoxDriver&) = delete;
    MessageBoxDriver& operator=(const MessageBoxDriver&) = delete;

    // What the box showed before the action; valid once the box has closed.
    const BoxSnapshot& Seen();

private:
    void Watch();

    DWORD m_uiThread;
    BoxAction m_action;
    BoxSnapshot m_seen;
    std::thread m_watcher;
};
