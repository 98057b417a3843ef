// SPDX-License-Identifier: MIT
// Drives the shell's folder browser the way a user would, from a watcher thread, while the
// test's own thread sits in the browser's modal loop:
//
//     FolderBrowserDriver driver(FolderBrowserDriver::Choose(L"C:\\Data"));
//     int result = SelFolder(nullptr, folder, L"Pick one");   // returns once answered
//
// The watcher waits for a visible window of the calling thread that holds a folder tree,
// records its texts, then performs the action: pressing Cancel, or opening the tree level
// by level (My Computer, the drive, each folder) as a user clicks the expand buttons,
// selecting the last folder and pressing OK. A browser that is still open a while after
// the action is cancelled, so a test fails instead of hanging.
#pragma once

#include <afxwin.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

struct BrowserSnapshot
{
    bool found = false;
    std::vector<std::wstring> texts;       // of the browser's static controls
    std::vector<std::wstring> topItems;    // tree items below the root, as first shown
    bool chosen = false;                   // the action found and selected every level
    std::wstring selectedText;             // text of the tree item selected last
};

class FolderBrowserDriver
{
public:
    using Action = std::function<bool(HWND browser, HWND tree, BrowserSnapshot& seen)>;

    static Action Cancel();
    // Selects `folder` (a full path such as C:\dir\sub) in the tree and presses OK; with an
    // empty text, presses OK on what is selected.
    static Action Choose(std::wstring folder);

    explicit FolderBrowserDriver(Action action);
    ~FolderBrowserDriver();
    FolderBrowserDriver(const FolderBrowserDriver&) = delete;
    FolderBrowserDriver& operator=(const FolderBrowserDriver&) = delete;

    // What the browser showed and what the action did; valid once the browser closed.
    const BrowserSnapshot& Seen();

private:
    void Watch();

    DWORD m_uiThread;
    Action m_action;
    BrowserSnapshot m_seen;
    std::thread m_watcher;
};
