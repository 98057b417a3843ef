// SPDX-License-Identifier: MIT
// Answers the library's message boxes on the calling thread the moment they are set up,
// before they are shown: a thread hook sees each box finish its WM_INITDIALOG, records its
// text and presses a button (Yes when the box asks, else OK). For runs of many prompts
// (injected faults), where a box shown and answered as a user would (MessageBoxDriver)
// costs far more (two seconds on a display without a window manager).
#pragma once

#include <afxwin.h>

#include <vector>

class InstantAnswer
{
public:
    explicit InstantAnswer(bool answerYes = true);
    ~InstantAnswer();
    InstantAnswer(const InstantAnswer&) = delete;
    InstantAnswer& operator=(const InstantAnswer&) = delete;

    // Texts of the boxes answered so far, in order.
    const std::vector<CString>& Texts() const { return m_texts; }
    void Clear() { m_texts.clear(); }
    // Room for `count` texts, so that a heap count taken meanwhile does not see it grow.
    void Reserve(size_t count) { m_texts.reserve(count); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook;
    bool m_answerYes;
    std::vector<CString> m_texts;
};
