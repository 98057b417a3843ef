// SPDX-License-Identifier: MIT
// Drives the dialogs of a UI thread from a script thread, as a user would, while the UI
// thread sits in a modal loop:
//
//     DialogScript script([](DialogScript& s) {
//         HWND dlg = s.WaitForWindow(L"Settings");
//         s.Type(::GetDlgItem(dlg, IDC_PORT), L"8080");
//         s.Click(::GetDlgItem(dlg, IDOK));
//     });
//     EXPECT_EQ(IDOK, dialog.DoModal());
//
// Keys and characters are posted to the control (typing replaces its text), clicks are
// BM_CLICK. Once the script is done, windows of the UI thread that are still open are
// cancelled, so a failing test ends instead of hanging. Failed expectations in the script
// are reported by GoogleTest as usual.
#pragma once

#include <afxwin.h>

#include <functional>
#include <thread>

class DialogScript
{
public:
    explicit DialogScript(std::function<void(DialogScript&)> script);
    ~DialogScript();   // waits for the script, then cancels what it left open
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DWORD UiThread() const { return m_uiThread; }

    // A visible top-level window of the UI thread with this caption (any caption when
    // null) other than `except`; null after the timeout.
    HWND WaitForWindow(const wchar_t* caption, HWND except = nullptr, int timeoutMs = 15000);
    // The visible window of the platform's message box (text control 0xFFFF), or null.
    HWND WaitForMessageBox(int timeoutMs = 15000);
    static CString MessageBoxText(HWND hBox);
    // Waits until `done` holds or the timeout passes; gives `done`'s last answer.
    static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 15000);
    // Waits until the window is gone.
    static bool WaitForClose(HWND hWnd, int timeoutMs = 15000);

    // Replaces the control's text by typing: select all, then WM_CHAR per character.
    void Type(HWND hControl, const wchar_t* text);
    void Click(HWND hButton);
    void PressKey(HWND hTarget, UINT vk);
    // The UI thread's focus.
    HWND Focus() const;

private:
    DWORD m_uiThread;
    std::function<void(DialogScript&)> m_script;
    std::thread m_thread;
};
