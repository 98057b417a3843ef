// SPDX-License-Identifier: MIT
// The leak checks of this suite are only as good as their counters: each counter must see
// one object made on purpose, and see it go again.
#include <gtest/gtest.h>

#include "GuiObjects.h"
#include "ProcessHandles.h"

#include <afxwin.h>

TEST(ResourceCounters, HandleCounterSeesOneEventAndOneKey)
{
    long before = CountProcessHandles();
    ASSERT_GT(before, 0);
    HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(nullptr, event);
    EXPECT_EQ(before + 1, CountProcessHandles());
    ::CloseHandle(event);
    EXPECT_EQ(before, CountProcessHandles());

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key));
    EXPECT_EQ(before + 1, CountProcessHandles());
    ::RegCloseKey(key);
    EXPECT_EQ(before, CountProcessHandles());
}

TEST(ResourceCounters, GdiCounterSeesOneBrushOneBitmapAndOneRegion)
{
    // The first screen context sets up the display driver's own objects, once.
    ::ReleaseDC(nullptr, ::GetDC(nullptr));
    long before = CountGdiObjects();
    ASSERT_GT(before, 0);   // the stock objects at least
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(nullptr, brush);
    EXPECT_EQ(before + 1, CountGdiObjects());
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 4, 4);
    ::ReleaseDC(nullptr, screen);
    HRGN region = ::CreateRectRgn(0, 0, 5, 5);
    EXPECT_EQ(before + 3, CountGdiObjects());
    ::DeleteObject(region);
    ::DeleteObject(bitmap);
    ::DeleteObject(brush);
    EXPECT_EQ(before, CountGdiObjects());
}

TEST(ResourceCounters, UserCounterSeesOneWindowOneChildAndOneMenu)
{
    // While a thread has windows, the system keeps one more hidden window for it (the
    // input method's): an anchor window keeps that one steady.
    HWND anchor = ::CreateWindowExW(0, L"STATIC", L"anchor", WS_POPUP, 0, 0, 10, 10, nullptr,
                                    nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, anchor);
    long before = CountUserObjects();
    HWND window = ::CreateWindowExW(0, L"STATIC", L"counter probe", WS_POPUP, 0, 0, 10, 10,
                                    nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(before + 1, CountUserObjects());
    HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, window, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(before + 2, CountUserObjects());
    HMENU menu = ::CreatePopupMenu();
    ASSERT_NE(nullptr, menu);
    EXPECT_EQ(before + 3, CountUserObjects());
    ::DestroyMenu(menu);
    ::DestroyWindow(window);
    EXPECT_EQ(before, CountUserObjects());

    HWND messageOnly = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                         nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, messageOnly);
    EXPECT_EQ(before + 1, CountUserObjects());
    ::DestroyWindow(messageOnly);
    EXPECT_EQ(before, CountUserObjects());
    ::DestroyWindow(anchor);
}
