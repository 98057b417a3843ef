// SPDX-License-Identifier: MIT
#include "DialogScript.h"

#include <cwchar>

namespace {
// The search criteria go in through the callback's LPARAM, and the match comes back in found.
struct FindData
{
    const wchar_t* caption;
    HWND except;
    bool messageBox;
    HWND found = nullptr;
};

// Returning FALSE stops EnumThreadWindows at the first match; TRUE skips the window. With no
// caption and messageBox false, any visible window other than except matches.
BOOL CALLBACK FindWindowOfThread(HWND hWnd, LPARAM lParam)
{
    auto* data = reinterpret_cast<FindData*>(lParam);
    if (hWnd == data->except || !::IsWindowVisible(hWnd))
        return TRUE;
    if (data->messageBox) {
        // The platform's box has its text in a static control with the ID 0xFFFF.
        HWND hText = ::GetDlgItem(hWnd, 0xFFFF);
        if (hText == nullptr)
            return TRUE;
    } else if (data->caption != nullptr) {
        // GetWindowTextW copies at most 255 characters, so a longer caption never equals the one
        // searched for.
        wchar_t text[256] = L"";
        ::GetWindowTextW(hWnd, text, 256);
        if (wcscmp(text, data->caption) != 0)
            return TRUE;
    }
    data->found = hWnd;
    return FALSE;
}

// Posts the command instead of sending it, because this runs on the script thread while the UI
// thread may be busy in a modal loop.
BOOL CALLBACK CancelWindow(HWND hWnd, LPARAM)
{
    if (::IsWindowVisible(hWnd))
        ::PostMessageW(hWnd, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
}
}  // namespace

// The UI thread is taken as the thread that constructs the object, so the script must be created
// on the thread whose windows it drives.
DialogScript::DialogScript(std::function<void(DialogScript&)> script)
    : m_uiThread(::GetCurrentThreadId()), m_script(std::move(script))
{
    // m_script is set in the initializer list before the body starts the thread, so the thread
    // never sees an empty function.
    m_thread = std::thread([this] {
        m_script(*this);
        // Whatever the script left open (it failed half-way, say) is cancelled, until the
        // UI thread has no visible window left; the destructor's join ends the wait.
        for (int i = 0; i < 200; ++i) {
            FindData data{nullptr, nullptr, false};
            ::EnumThreadWindows(m_uiThread, &FindWindowOfThread, reinterpret_cast<LPARAM>(&data));
            if (data.found == nullptr)
                break;
            ::EnumThreadWindows(m_uiThread, &CancelWindow, 0);
            ::Sleep(100);
        }
    });
}

DialogScript::~DialogScript()
{
    if (m_thread.joinable())
        m_thread.join();
}

HWND DialogScript::WaitForWindow(const wchar_t* caption, HWND except, int timeoutMs)
{
    // The wait counts only its 20 ms sleeps, so the real time spent can be longer than timeoutMs.
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        FindData data{caption, except, false};
        ::EnumThreadWindows(m_uiThread, &FindWindowOfThread, reinterpret_cast<LPARAM>(&data));
        if (data.found != nullptr)
            return data.found;
        ::Sleep(20);
    }
    return nullptr;
}

HWND DialogScript::WaitForMessageBox(int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        FindData data{nullptr, nullptr, true};
        ::EnumThreadWindows(m_uiThread, &FindWindowOfThread, reinterpret_cast<LPARAM>(&data));
        if (data.found != nullptr)
            return data.found;
        ::Sleep(20);
    }
    return nullptr;
}

CString DialogScript::MessageBoxText(HWND hBox)
{
    // Text longer than 511 characters is cut at the buffer size.
    wchar_t text[512] = L"";
    ::GetDlgItemTextW(hBox, 0xFFFF, text, 512);
    return CString(text);
}

bool DialogScript::WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (done())
            return true;
        ::Sleep(20);
    }
    // One last check after the timeout, so a condition that holds at the very end still counts.
    return done();
}

bool DialogScript::WaitForClose(HWND hWnd, int timeoutMs)
{
    // A window that is hidden counts as closed, as well as one that has been destroyed.
    return WaitUntil([hWnd] { return !::IsWindow(hWnd) || !::IsWindowVisible(hWnd); }, timeoutMs);
}

void DialogScript::Type(HWND hControl, const wchar_t* text)
{
    ::PostMessageW(hControl, EM_SETSEL, 0, -1);
    // For empty text, a backspace deletes the selected text, so the control ends up empty.
    if (*text == L'\0')
        ::PostMessageW(hControl, WM_CHAR, VK_BACK, 1);
    for (const wchar_t* p = text; *p != L'\0'; ++p)
        ::PostMessageW(hControl, WM_CHAR, *p, 1);
    // Wait until the control has taken every character.
    const int length = static_cast<int>(wcslen(text));
    // Posted messages are handled in order, so once the length matches, every character has been
    // taken.
    WaitUntil([&] { return ::GetWindowTextLengthW(hControl) == length; }, 5000);
}

void DialogScript::Click(HWND hButton) { ::PostMessageW(hButton, BM_CLICK, 0, 0); }

void DialogScript::PressKey(HWND hTarget, UINT vk)
{
    // The key messages carry a repeat count of 1 and the scan code in bits 16 to 23; key-up also
    // sets bits 30 and 31.
    UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    ::PostMessageW(hTarget, WM_KEYDOWN, vk, 1 | (scan << 16));
    ::Sleep(30);
    ::PostMessageW(hTarget, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    ::Sleep(60);
}

HWND DialogScript::Focus() const
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    // Returns null when GetGUIThreadInfo fails, and also when the thread has no focus window.
    return ::GetGUIThreadInfo(m_uiThread, &info) ? info.hwndFocus : nullptr;
}
