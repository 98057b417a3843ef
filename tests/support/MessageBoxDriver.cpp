// SPDX-License-Identifier: MIT
#include "MessageBoxDriver.h"

#include <chrono>

namespace {
// A visible window of the UI thread with a child of this id is taken to be the box.
constexpr int kTextControl = 7011;
constexpr int kFirstButton = 7007;
// Watch records which of the four ids from kFirstButton to kLastButton are visible.
constexpr int kLastButton = 7010;

struct FindData
{
    HWND found = nullptr;
};

// Returning FALSE stops the enumeration at the first match.
BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    auto* data = reinterpret_cast<FindData*>(lParam);
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, kTextControl) != nullptr) {
        data->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

// Polls every 20 ms; nullptr once `timeoutMs` passes without a box, for instance 20000 ms gives
// 1000 tries.
HWND WaitForBox(DWORD uiThread, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        FindData data;
        ::EnumThreadWindows(uiThread, &FindBox, reinterpret_cast<LPARAM>(&data));
        if (data.found != nullptr)
            return data.found;
        ::Sleep(20);
    }
    return nullptr;
}

// Reads the focus of another thread's input state; `fallback` when that fails or nothing has
// focus.
HWND FocusOf(DWORD uiThread, HWND fallback)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (::GetGUIThreadInfo(uiThread, &info) && info.hwndFocus != nullptr)
        return info.hwndFocus;
    return fallback;
}

// Sets the flag and stops at the first visible child that still waits for a paint.
BOOL CALLBACK NeedsPaint(HWND hWnd, LPARAM lParam)
{
    if (::IsWindowVisible(hWnd) && ::GetUpdateRect(hWnd, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(lParam) = true;
        return FALSE;
    }
    return TRUE;
}

// Waits until the box and its controls have painted what they show: a window's update
// region is empty once its thread has handled the WM_PAINT for it. A fixed pause is not
// enough on a busy machine (seen: a box read before its text was drawn).
void WaitUntilPainted(HWND box, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        // The children are checked only when the box itself is already painted.
        bool pending = ::GetUpdateRect(box, nullptr, FALSE) != FALSE;
        if (!pending)
            ::EnumChildWindows(box, &NeedsPaint, reinterpret_cast<LPARAM>(&pending));
        if (!pending)
            return;
        ::Sleep(20);
    }
}

// Keys go to the focused control, which is read again before the key-up because the key-down (such
// as Tab) can move the focus. The lParam has repeat count 1 and the scan code in bits 16 to 23;
// the key-up adds bits 30 and 31. The pauses let the UI thread handle each message.
void PostKey(DWORD uiThread, HWND box, UINT vk)
{
    HWND target = FocusOf(uiThread, box);
    UINT scan = ::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC);
    ::PostMessageW(target, WM_KEYDOWN, vk, 1 | (scan << 16));
    ::Sleep(50);
    target = FocusOf(uiThread, box);
    ::PostMessageW(target, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
    ::Sleep(100);
}
}  // namespace

BoxAction ClickButton(int controlId)
{
    // BM_CLICK is sent, so the click is handled before the action returns.
    return [controlId](HWND box, DWORD) {
        HWND button = ::GetDlgItem(box, controlId);
        ::SendMessageW(button, BM_CLICK, 0, 0);
    };
}

BoxAction PressKey(UINT vk)
{
    return [vk](HWND box, DWORD uiThread) { PostKey(uiThread, box, vk); };
}

BoxAction PressKeys(std::vector<UINT> vks)
{
    return [vks](HWND box, DWORD uiThread) {
        for (UINT vk : vks)
            PostKey(uiThread, box, vk);
    };
}

// The key-up adds bits 30 and 31, as PostKey does.
BoxAction PressAltF4()
{
    return [](HWND box, DWORD uiThread) {
        HWND target = FocusOf(uiThread, box);
        // Bit 29: the Alt key is down.
        ::PostMessageW(target, WM_SYSKEYDOWN, VK_F4, 1 | (0x3E << 16) | (1 << 29));
        ::Sleep(50);
        ::PostMessageW(target, WM_SYSKEYUP, VK_F4, 1 | (0x3E << 16) | (1 << 29) | 0xC0000000u);
    };
}

// Real input goes to the foreground window, so the threads' input is joined first to allow
// SetForegroundWindow. Keys go down in order and up in reverse: {VK_CONTROL, 'C'} gives Ctrl down,
// C down, C up, Ctrl up. The 300 ms pause lets the box handle them before the threads part.
BoxAction TypeChord(std::vector<WORD> vks)
{
    return [vks](HWND box, DWORD uiThread) {
        DWORD self = ::GetCurrentThreadId();
        ::AttachThreadInput(self, uiThread, TRUE);
        ::SetForegroundWindow(box);
        std::vector<INPUT> inputs;
        for (WORD vk : vks) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            inputs.push_back(in);
        }
        for (auto it = vks.rbegin(); it != vks.rend(); ++it) {
            INPUT in{};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = *it;
            in.ki.dwFlags = KEYEVENTF_KEYUP;
            inputs.push_back(in);
        }
        ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        ::Sleep(300);
        ::AttachThreadInput(self, uiThread, FALSE);
    };
}

// Both run on the watcher thread, `first` to its end before `second`.
BoxAction Then(BoxAction first, BoxAction second)
{
    return [first, second](HWND box, DWORD uiThread) {
        first(box, uiThread);
        second(box, uiThread);
    };
}

// The inspection runs while the box is still open, before `close` acts on it.
BoxAction Inspect(std::function<void(HWND box)> inspect, BoxAction close)
{
    return [inspect, close](HWND box, DWORD uiThread) {
        inspect(box);
        close(box, uiThread);
    };
}

MessageBoxDriver::MessageBoxDriver(BoxAction action) : MessageBoxDriver(::GetCurrentThreadId(), std::move(action)) {}

// The watcher starts here and reads m_uiThread and m_action, so those members must be declared,
// and so initialized, before m_watcher.
MessageBoxDriver::MessageBoxDriver(DWORD uiThread, BoxAction action)
    : m_uiThread(uiThread), m_action(std::move(action)), m_watcher([this] { Watch(); })
{
}

// Can block for the whole watch: up to 20 s for a box, 10 s of painting, the action and 5 s of
// closing.
MessageBoxDriver::~MessageBoxDriver()
{
    if (m_watcher.joinable())
        m_watcher.join();
}

// Joining first makes m_seen complete before it is read; it waits for the action as well.
const BoxSnapshot& MessageBoxDriver::Seen()
{
    if (m_watcher.joinable())
        m_watcher.join();
    return m_seen;
}

void MessageBoxDriver::Watch()
{
    // With no box, m_seen keeps found false.
    HWND box = WaitForBox(m_uiThread, 20000);
    if (box == nullptr)
        return;
    WaitUntilPainted(box, 10000);
    BoxSnapshot& s = m_seen;
    s.found = true;
    s.box = box;
    HWND text = ::GetDlgItem(box, kTextControl);
    int length = ::GetWindowTextLengthW(text);
    ::GetWindowTextW(text, s.text.GetBuffer(length), length + 1);
    s.text.ReleaseBuffer();
    for (int id = kFirstButton; id <= kLastButton; ++id)
        if (::IsWindowVisible(::GetDlgItem(box, id)))
            s.visibleButtons.push_back(id);
    ::GetWindowRect(box, &s.windowRect);
    ::GetClientRect(box, &s.clientRect);
    ::GetWindowRect(text, &s.textRect);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<LPPOINT>(&s.textRect), 2);
    s.owner = ::GetWindow(box, GW_OWNER);
    // A nullptr fallback keeps focusId 0 when nothing has focus.
    s.focus = FocusOf(m_uiThread, nullptr);
    s.focusId = s.focus ? ::GetDlgCtrlID(s.focus) : 0;
    // WS_CAPTION is two style bits, so both must be set.
    s.hasCaption = (::GetWindowLongW(box, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;

    // The snapshot is complete before the action, so it shows the box as it first appeared.
    m_action(box, m_uiThread);

    // Still open after the action: close it so the test fails rather than hangs.
    for (int waited = 0; waited < 5000 && ::IsWindow(box) && ::IsWindowVisible(box); waited += 50)
        ::Sleep(50);
    // After up to 5000 ms of polling every 50 ms, a box still shown is cancelled.
    if (::IsWindow(box) && ::IsWindowVisible(box))
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
}
