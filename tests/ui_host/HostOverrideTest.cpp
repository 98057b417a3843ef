// SPDX-License-Identifier: MIT
// A host whose own resources replace the library's message-box template and one skin
// bitmap (with something that is not a bitmap).
#include "MessageBoxDriver.h"

#include <TQBase.h>
#include <gtest/gtest.h>

namespace {

TEST(HostOverrides, TheHostsTemplateReplacesTheLibrarys)
{
    bool hostControlPresent = false;
    MessageBoxDriver driver(Inspect([&](HWND box) { hostControlPresent = ::GetDlgItem(box, 7100) != nullptr; },
                                    ClickButton(7009)));
    EXPECT_EQ(static_cast<unsigned>(IDYES), MyMessageBox(L"From the host's template", 4));
    EXPECT_TRUE(hostControlPresent);
}

TEST(HostOverrides, AnUnloadableSkinBitmapStillGivesAUsableBox)
{
    // The template and the skin come from the host; its top-left bitmap cannot be loaded:
    // the box falls back to the standard sizes and fills that corner with the body colour.
    std::vector<COLORREF> pixels;
    int width = 0, height = 0;
    MessageBoxDriver driver(Inspect([&](HWND box) { pixels = CaptureClient(box, width, height); },
                                    PressKey(VK_RETURN)));
    EXPECT_EQ(static_cast<unsigned>(IDOK), MyMessageBox(L"Still usable", 0));
    const BoxSnapshot& seen = driver.Seen();
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(180, seen.clientRect.Width());
    EXPECT_EQ(51, seen.textRect.top);   // the standard top band of 31 plus the margin
    ASSERT_EQ(static_cast<size_t>(width * height), pixels.size());
    EXPECT_EQ(RGB(215, 231, 251), pixels[static_cast<size_t>(10 * width + 40)]);   // where the logo was
    EXPECT_EQ(RGB(59, 90, 130), pixels[static_cast<size_t>((height / 2) * width)]);  // the left edge is drawn
}

}  // namespace
