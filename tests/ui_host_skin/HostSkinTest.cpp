// SPDX-License-Identifier: MIT
// A host whose own skin pieces have other sizes than the library's: the box must still be
// painted everywhere inside its region, by a piece or by the body colour.
#include "MessageBoxDriver.h"

#include <TQBase.h>
#include <gtest/gtest.h>

namespace {

const COLORREF kBody = RGB(215, 231, 251);
const COLORREF kHostTopLeft = RGB(120, 160, 90);
const COLORREF kHostBottomLeft = RGB(200, 120, 60);

TEST(HostSkin, PiecesOfOtherSizesLeaveNoPixelUnpainted)
{
    std::vector<COLORREF> pixels;
    std::vector<bool> inRegion;
    int width = 0, height = 0;
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            pixels = CaptureClient(box, width, height);
            HRGN region = ::CreateRectRgn(0, 0, 0, 0);
            bool hasRegion = ::GetWindowRgn(box, region) != ERROR;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    inRegion.push_back(!hasRegion || ::PtInRegion(region, x, y));
            ::DeleteObject(region);
        },
        PressKey(VK_ESCAPE)));
    // No text and no button (flags 1): every pixel is the skin's or the body's, and an
    // unpainted one is black, a colour that neither the skin nor the body has.
    EXPECT_EQ(static_cast<unsigned>(IDCANCEL), MyMessageBox(L"", 1));
    ASSERT_TRUE(driver.Seen().found);
    ASSERT_EQ(static_cast<size_t>(width) * height, pixels.size());
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };

    // The host's pieces are the ones drawn, and the layout follows their heights.
    EXPECT_EQ(kHostTopLeft, at(10, 40));
    EXPECT_EQ(kHostBottomLeft, at(3, height - 30));
    EXPECT_EQ(45 + 20, driver.Seen().textRect.top);

    int unpainted = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        unpainted += inRegion[i] && pixels[i] == RGB(0, 0, 0) ? 1 : 0;
    EXPECT_EQ(0, unpainted) << "black pixels inside the box of " << width << " x " << height;

    // Where the pieces do not meet, the body colour: under the standard top-right corner
    // (31 high) beside the right edge, and in the band between the bottom-left corner's
    // top (40 from the bottom) and the bottom edge's (23).
    EXPECT_EQ(kBody, at(width - 6, 38));
    EXPECT_EQ(kBody, at(width / 2, height - 30));
}

}  // namespace
