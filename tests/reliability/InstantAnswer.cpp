// SPDX-License-Identifier: MIT
#include "InstantAnswer.h"

namespace {

constexpr int kTextControl = 7011;
constexpr int kOk = 7007;
constexpr int kYes = 7009;
constexpr int kNo = 7010;

// One answerer per thread at a time, which the hook procedure finds here.
InstantAnswer* g_current = nullptr;

}  // namespace

InstantAnswer::InstantAnswer(bool answerYes)
    : m_hook(::SetWindowsHookExW(WH_CALLWNDPROCRET, &InstantAnswer::Hook, nullptr, ::GetCurrentThreadId())),
      m_answerYes(answerYes)
{
    // The hook is a static callback with no user pointer, so it reaches this object through
    // g_current. A second answerer made on any thread replaces it, and destroying either one
    // clears it.
    g_current = this;
}

InstantAnswer::~InstantAnswer()
{
    ::UnhookWindowsHookEx(m_hook);
    g_current = nullptr;
}

LRESULT CALLBACK InstantAnswer::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* call = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // WH_CALLWNDPROCRET reports a message after the dialog procedure has returned from it, so by
    // WM_INITDIALOG the box's controls exist and can be read and pressed.
    if (code == HC_ACTION && g_current != nullptr && call->message == WM_INITDIALOG) {
        HWND text = ::GetDlgItem(call->hwnd, kTextControl);
        if (text != nullptr) {
            CString shown;
            // GetBuffer(length) leaves room for length characters plus the terminator, so length +
            // 1 is the whole capacity; ReleaseBuffer then measures up to the terminator.
            int length = ::GetWindowTextLengthW(text);
            ::GetWindowTextW(text, shown.GetBuffer(length), length + 1);
            shown.ReleaseBuffer();
            g_current->m_texts.push_back(shown);
            // A visible Yes button marks a question, answered Yes or No by m_answerYes; any other
            // box gets OK.
            bool asks = (::GetWindowLongW(::GetDlgItem(call->hwnd, kYes), GWL_STYLE) & WS_VISIBLE) != 0;
            int button = asks ? (g_current->m_answerYes ? kYes : kNo) : kOk;
            ::SendMessageW(call->hwnd, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(call->hwnd, button)));
        }
    }
    // Passes every message on, handled or not, so other hooks on the thread still see it.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
