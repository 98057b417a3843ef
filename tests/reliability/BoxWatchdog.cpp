// SPDX-License-Identifier: MIT
#include "BoxWatchdog.h"

namespace {

constexpr int kTextControl = 7011;   // the library's message box carries its text here

BOOL CALLBACK CloseBox(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, kTextControl) != nullptr) {
        ::PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
        ++*reinterpret_cast<std::atomic<int>*>(lParam);
        ::Sleep(200);   // let it close before it is counted again
    }
    return TRUE;
}

}  // namespace

BoxWatchdog::BoxWatchdog() : m_uiThread(::GetCurrentThreadId())
{
    m_watcher = std::thread([this] {
        while (!m_stop.load()) {
            ::EnumThreadWindows(m_uiThread, &CloseBox, reinterpret_cast<LPARAM>(&m_closed));
            ::Sleep(20);
        }
    });
}

BoxWatchdog::~BoxWatchdog()
{
    m_stop = true;
    m_watcher.join();
}
