// SPDX-License-Identifier: MIT
// Guards a stretch of calls that must not prompt: any message box of the library that
// opens on the creating thread meanwhile is counted and closed (IDCANCEL) at once, so an
// unexpected prompt fails the test instead of hanging it.
#pragma once

#include <afxwin.h>

#include <atomic>
#include <thread>

class BoxWatchdog
{
public:
    BoxWatchdog();
    ~BoxWatchdog();
    BoxWatchdog(const BoxWatchdog&) = delete;
    BoxWatchdog& operator=(const BoxWatchdog&) = delete;

    int BoxesClosed() const { return m_closed.load(); }

private:
    DWORD m_uiThread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_closed{0};
    std::thread m_watcher;
};
