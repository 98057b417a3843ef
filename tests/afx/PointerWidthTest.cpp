// SPDX-License-Identifier: MIT
// Pointer-sized values keep all their bits through the framework: message parameters and
// results through a message map, window objects at addresses above 4 GB, maps keyed by
// handles. In a 32-bit process the same checks run with 32-bit values.
#include <afxwin.h>
#include <afxtempl.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "HighMemory.h"

namespace {

// Values whose upper and lower halves differ, so that losing either half shows.
const WPARAM kWide = static_cast<WPARAM>(0xA5A5A5A512345678ull);
const LPARAM kLong = static_cast<LPARAM>(0x5A5A5A5A87654321ll);
const LRESULT kResult = static_cast<LRESULT>(0x7EDCBA9876543210ll);
constexpr UINT kProbeMessage = WM_APP + 7;

class CProbeWnd : public CWnd
{
public:
    WPARAM m_seenWParam = 0;
    LPARAM m_seenLParam = 0;
    int m_calls = 0;

protected:
    LRESULT OnProbe(WPARAM wParam, LPARAM lParam)
    {
        ++m_calls;
        m_seenWParam = wParam;
        m_seenLParam = lParam;
        return kResult;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_MESSAGE(kProbeMessage, OnProbe)
END_MESSAGE_MAP()

TEST(PointerWidth, MessageMapPassesFullWidthParametersAndResult)
{
    HighMemory memory(sizeof(CProbeWnd));
    if (sizeof(void*) == 8) {
        ASSERT_TRUE(memory.AboveFourGigabytes());
    }
    CProbeWnd* wnd = memory.Construct<CProbeWnd>();
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd, CWnd::FromHandlePermanent(wnd->m_hWnd));

    EXPECT_EQ(kResult, ::SendMessageW(wnd->m_hWnd, kProbeMessage, kWide, kLong));
    EXPECT_EQ(1, wnd->m_calls);
    EXPECT_EQ(kWide, wnd->m_seenWParam);
    EXPECT_EQ(kLong, wnd->m_seenLParam);
    // Through the wrapper as well.
    EXPECT_EQ(kResult, wnd->SendMessage(kProbeMessage, kWide, kLong));

    // Subclassing stored the window's own procedure; giving it back restores it exactly.
    auto original = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(wnd->m_hWnd, GCLP_WNDPROC));
    HWND h = wnd->UnsubclassWindow();
    EXPECT_EQ(original, reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(h, GWLP_WNDPROC)));
    ::DestroyWindow(h);
    HighMemory::Destroy(wnd);
}

TEST(PointerWidth, MapKeyedByHandlesKeepsKeysThatDifferOnlyInTheirUpperHalf)
{
    // On 64-bit the keys share their lower 32 bits; on 32-bit they are plain distinct.
    const int shift = sizeof(void*) == 8 ? 32 : 16;
    HWND keys[4];
    for (int i = 0; i < 4; ++i)
        keys[i] = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1230) + (static_cast<uintptr_t>(i + 1) << shift));

    CMap<HWND, HWND, int, int> map;
    for (int i = 0; i < 4; ++i)
        map[keys[i]] = i;
    EXPECT_EQ(4, map.GetCount());
    for (int i = 0; i < 4; ++i) {
        int value = -1;
        EXPECT_TRUE(map.Lookup(keys[i], value));
        EXPECT_EQ(i, value);
    }
    EXPECT_TRUE(map.RemoveKey(keys[2]));
    int value = -1;
    EXPECT_FALSE(map.Lookup(keys[2], value));
    EXPECT_TRUE(map.Lookup(keys[3], value));
}

}  // namespace
