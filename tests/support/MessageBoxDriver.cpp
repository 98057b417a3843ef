// SPDX-License-Identifier: MIT
#include "MessageBoxDriver.h"

#include <chrono>
#include <cstdio>

namespace {
constexpr int kTextControl = 7011;
constexpr int kFirstButton = 7007;
constexpr int kLastButton = 7010;

struct FindData
{
    HWND found = nullptr;
};

BOOL CALLBACK FindBox(HWND hWnd, LPARAM lParam)
{
    auto* data = reinterpret_cast<FindData*>(lParam);
    if (::IsWindowVisible(hWnd) && ::GetDlgItem(hWnd, kTextControl) != nullptr) {
        data->found = hWnd;
        return FALSE;
    }
    return TRUE;
}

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

HWND FocusOf(DWORD uiThread, HWND fallback)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (::GetGUIThreadInfo(uiThread, &info) && info.hwndFocus != nullptr)
        return info.hwndFocus;
    return fallback;
}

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

BoxAction Then(BoxAction first, BoxAction second)
{
    return [first, second](HWND box, DWORD uiThread) {
        first(box, uiThread);
        second(box, uiThread);
    };
}

BoxAction Inspect(std::function<void(HWND box)> inspect, BoxAction close)
{
    return [inspect, close](HWND box, DWORD uiThread) {
        inspect(box);
        close(box, uiThread);
    };
}

MessageBoxDriver::MessageBoxDriver(BoxAction action)
    : m_uiThread(::GetCurrentThreadId()), m_action(std::move(action)), m_watcher([this] { Watch(); })
{
}

MessageBoxDriver::~MessageBoxDriver()
{
    if (m_watcher.joinable())
        m_watcher.join();
}

const BoxSnapshot& MessageBoxDriver::Seen()
{
    if (m_watcher.joinable())
        m_watcher.join();
    return m_seen;
}

void MessageBoxDriver::Watch()
{
    HWND box = WaitForBox(m_uiThread, 20000);
    if (box == nullptr)
        return;
    ::Sleep(150);   // let it paint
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
    s.focus = FocusOf(m_uiThread, nullptr);
    s.focusId = s.focus ? ::GetDlgCtrlID(s.focus) : 0;
    s.hasCaption = (::GetWindowLongW(box, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;

    m_action(box, m_uiThread);

    // Still open after the action: close it so the test fails rather than hangs.
    for (int waited = 0; waited < 5000 && ::IsWindow(box) && ::IsWindowVisible(box); waited += 50)
        ::Sleep(50);
    if (::IsWindow(box) && ::IsWindowVisible(box))
        ::PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
}

std::vector<COLORREF> CaptureClient(HWND hWnd, int& width, int& height)
{
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    width = rc.right;
    height = rc.bottom;
    std::vector<COLORREF> pixels;
    HDC hdcWindow = ::GetDC(hWnd);
    HDC hdcMem = ::CreateCompatibleDC(hdcWindow);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;   // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(hdcWindow, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (hbm != nullptr) {
        HGDIOBJ old = ::SelectObject(hdcMem, hbm);
        ::BitBlt(hdcMem, 0, 0, width, height, hdcWindow, 0, 0, SRCCOPY);
        ::GdiFlush();
        const auto* p = static_cast<const DWORD*>(bits);
        pixels.reserve(static_cast<size_t>(width) * height);
        for (int i = 0; i < width * height; ++i)
            pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
        ::SelectObject(hdcMem, old);
        ::DeleteObject(hbm);
    }
    ::DeleteDC(hdcMem);
    ::ReleaseDC(hWnd, hdcWindow);
    return pixels;
}

bool SaveWindowScreenshot(HWND hWnd, const wchar_t* path)
{
    // The window's own surface, on a grey margin; pixels outside the window's region
    // (its notched corners) show the margin colour, as the desktop would show through.
    int clientWidth = 0, clientHeight = 0;
    std::vector<COLORREF> pixels = CaptureClient(hWnd, clientWidth, clientHeight);
    if (pixels.empty())
        return false;
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    bool hasRegion = ::GetWindowRgn(hWnd, region) != ERROR;

    const int margin = 12;
    const COLORREF background = RGB(128, 128, 128);
    const int width = clientWidth + 2 * margin, height = clientHeight + 2 * margin;
    const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
    std::vector<unsigned char> image(static_cast<size_t>(stride) * height, 0);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = &image[static_cast<size_t>(height - 1 - y) * stride];   // bottom-up
        for (int x = 0; x < width; ++x) {
            int cx = x - margin, cy = y - margin;
            COLORREF c = background;
            if (cx >= 0 && cy >= 0 && cx < clientWidth && cy < clientHeight &&
                (!hasRegion || ::PtInRegion(region, cx, cy)))
                c = pixels[static_cast<size_t>(cy) * clientWidth + cx];
            row[x * 3 + 0] = GetBValue(c);
            row[x * 3 + 1] = GetGValue(c);
            row[x * 3 + 2] = GetRValue(c);
        }
    }
    ::DeleteObject(region);

    BITMAPINFOHEADER ih{};
    ih.biSize = sizeof(ih);
    ih.biWidth = width;
    ih.biHeight = height;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biSizeImage = static_cast<DWORD>(image.size());
    BITMAPFILEHEADER fh{};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    fh.bfSize = fh.bfOffBits + ih.biSizeImage;
    FILE* f = _wfopen(path, L"wb");
    if (f == nullptr)
        return false;
    bool ok = fwrite(&fh, sizeof(fh), 1, f) == 1 && fwrite(&ih, sizeof(ih), 1, f) == 1 &&
              fwrite(image.data(), image.size(), 1, f) == 1;
    fclose(f);
    return ok;
}
