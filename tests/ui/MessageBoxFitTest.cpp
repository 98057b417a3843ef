// Real boxes whose content would not fit the plain layout: buttons wider than the minimum
// box, texts with line breaks or too long for the screen, and Chinese text, which must be
// drawn as ideographs (not as the hollow boxes of missing glyphs) under every locale.
#include "MessageBoxDriver.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kOk = 7007, kYes = 7009, kNo = 7010, kText = 7011;
constexpr int kMargin = 20;
const COLORREF kBody = RGB(215, 231, 251);

CRect ChildRect(HWND box, int id)
{
    CRect rc;
    ::GetWindowRect(::GetDlgItem(box, id), &rc);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

CRect WorkAreaOf(HWND box)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ::GetMonitorInfoW(::MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
}

// The height the text control needs to show all of its text, as it draws it.
int NeededTextHeight(HWND textControl)
{
    CRect rc;
    ::GetClientRect(textControl, &rc);
    int length = ::GetWindowTextLengthW(textControl);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(textControl, &text[0], length + 1);
    HDC dc = ::GetDC(textControl);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(textControl, WM_GETFONT, 0, 0)));
    RECT need{0, 0, rc.Width(), 0};
    ::DrawTextW(dc, text.c_str(), length, &need, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_LEFT);
    ::SelectObject(dc, old);
    ::ReleaseDC(textControl, dc);
    return need.bottom - need.top;
}

struct ButtonsCase
{
    const char* name;
    const wchar_t* text;
    unsigned flags;
    std::vector<int> buttons;
};

void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxButtonsFit : public testing::TestWithParam<ButtonsCase> {};

TEST_P(MessageBoxButtonsFit, ButtonsLieInsideTheBoxWithMarginsAndCentred)
{
    const ButtonsCase& c = GetParam();
    CRect client;
    std::vector<CRect> buttons;
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            ::GetClientRect(box, &client);
            for (int id : c.buttons)
                buttons.push_back(ChildRect(box, id));
        },
        PressKey(VK_ESCAPE)));
    MyMessageBox(c.text, c.flags);
    ASSERT_TRUE(driver.Seen().found);
    ASSERT_EQ(c.buttons, driver.Seen().visibleButtons);
    ASSERT_FALSE(buttons.empty());
    const int left = buttons.front().left, right = buttons.back().right;
    EXPECT_GE(left, kMargin) << "box width " << client.Width();
    EXPECT_LE(right, client.Width() - kMargin) << "box width " << client.Width();
    EXPECT_LE(std::abs(left - (client.Width() - right)), 1) << "not centred";
    EXPECT_GE(client.Width(), 180);
}

INSTANTIATE_TEST_SUITE_P(
    ButtonSets, MessageBoxButtonsFit,
    testing::Values(ButtonsCase{"YesNoChinese", L"\u662F\u5426\u7EE7\u7EED\uFF1F", 4, {kYes, kNo}},
                    ButtonsCase{"YesNoShortLatin", L"Go on?", 4, {kYes, kNo}},
                    ButtonsCase{"YesNoWithIconCell", L"Go on?", 0x14, {kYes, kNo}},
                    ButtonsCase{"OkShort", L"Done.", 0, {kOk}}),
    [](const testing::TestParamInfo<ButtonsCase>& info) { return std::string(info.param.name); });

TEST(MessageBoxTextFit, ShowsEveryLineOfATextWithLineBreaks)
{
    const wchar_t* text = L"Line 1\nLine 2\nLine 3\nLine 4\nLine 5\nLine 6\nLine 7\nLine 8";
    CRect textRect, ok, client;
    int needed = 0;
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            ::GetClientRect(box, &client);
            textRect = ChildRect(box, kText);
            ok = ChildRect(box, kOk);
            needed = NeededTextHeight(::GetDlgItem(box, kText));
        },
        ClickButton(kOk)));
    EXPECT_EQ(static_cast<unsigned>(IDOK), MyMessageBox(text, 0));
    ASSERT_TRUE(driver.Seen().found);
    EXPECT_STREQ(text, driver.Seen().text);
    EXPECT_GT(needed, 0);
    EXPECT_GE(textRect.Height(), needed);
    EXPECT_LE(textRect.bottom, ok.top) << "the text runs into the buttons";
    EXPECT_LE(ok.bottom, client.bottom);
}

TEST(MessageBoxTextFit, AVeryLongTextKeepsTheBoxAndItsButtonsOnTheScreen)
{
    CString text;
    while (text.GetLength() < 5000)
        text += L"THE REGISTRY KEY COULD NOT BE REMOVED BECAUSE IT IS IN USE BY ANOTHER PROGRAM. ";
    text = text.Left(5000);
    CRect window, work, okOnScreen, textRect, ok;
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            ::GetWindowRect(box, &window);
            work = WorkAreaOf(box);
            ::GetWindowRect(::GetDlgItem(box, kOk), &okOnScreen);
            textRect = ChildRect(box, kText);
            ok = ChildRect(box, kOk);
        },
        ClickButton(kOk)));
    EXPECT_EQ(static_cast<unsigned>(IDOK), MyMessageBox(text, 0));
    ASSERT_TRUE(driver.Seen().found);
    EXPECT_EQ(600, window.Width());
    EXPECT_LE(window.Height(), work.Height());
    EXPECT_GE(window.top, work.top);
    EXPECT_LE(window.bottom, work.bottom);
    EXPECT_GE(okOnScreen.top, work.top);
    EXPECT_LE(okOnScreen.bottom, work.bottom) << "OK is below the screen";
    EXPECT_LE(textRect.bottom, ok.top);
}

TEST(MessageBoxTextFit, CtrlCStillCopiesAllOfATextCutAtTheScreen)
{
    CString text;
    for (int i = 0; text.GetLength() < 5000; ++i)
        text.AppendFormat(L"Entry %d of a list too long for any screen.\n", i);
    MessageBoxDriver driver(Then(TypeChord({VK_CONTROL, 'C'}), ClickButton(kOk)));
    MyMessageBox(text, 0);
    ASSERT_TRUE(driver.Seen().found);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    CString copied = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : L"<nothing>";
    if (data)
        ::GlobalUnlock(data);
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_STREQ(text, copied);
}

// ---------------------------------------------------------------------------
// Chinese text

// Ink pixels (not the background) of one character drawn with a font into memory.
std::vector<COLORREF> DrawCharacter(HFONT font, wchar_t ch, int& ink)
{
    const int size = 48;
    HDC dc = ::CreateCompatibleDC(nullptr);
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = size;
    bi.bmiHeader.biHeight = -size;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    ::PatBlt(dc, 0, 0, size, size, WHITENESS);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutW(dc, 4, 4, &ch, 1);
    ::GdiFlush();
    std::vector<COLORREF> pixels(static_cast<const COLORREF*>(bits), static_cast<const COLORREF*>(bits) + size * size);
    ink = 0;
    for (COLORREF p : pixels)
        ink += (p & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return pixels;
}

// The pixels of the text control of a box showing `text`, and how many differ from the
// body colour.
std::vector<COLORREF> TextControlPixels(const wchar_t* text, int& ink)
{
    std::vector<COLORREF> pixels;
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            int width = 0, height = 0;
            std::vector<COLORREF> all = CaptureClient(box, width, height);
            CRect rc = ChildRect(box, kText);
            for (int y = rc.top; y < rc.bottom && y < height; ++y)
                for (int x = rc.left; x < rc.right && x < width; ++x)
                    pixels.push_back(all[static_cast<size_t>(y) * width + x]);
        },
        PressKey(VK_ESCAPE)));
    MyMessageBox(text, 0);
    ink = 0;
    for (COLORREF p : pixels)
        ink += p != kBody ? 1 : 0;
    return pixels;
}

// Every missing glyph draws the same hollow box: two different ideographs that draw the
// same pixels were not drawn at all.
void ExpectIdeographsDrawn()
{
    HFONT font = nullptr;
    LOGFONTW logFont{};
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            // A copy of the box's font, which goes with the box.
            HFONT boxFont = reinterpret_cast<HFONT>(::SendMessageW(::GetDlgItem(box, kText), WM_GETFONT, 0, 0));
            if (boxFont != nullptr && ::GetObjectW(boxFont, sizeof(logFont), &logFont) != 0)
                font = ::CreateFontIndirectW(&logFont);
        },
        PressKey(VK_ESCAPE)));
    MyMessageBox(L"\u662F\u5426", 4);
    ASSERT_NE(nullptr, font) << "the text control has no font";
    int inkYes = 0, inkNo = 0, inkLatin = 0;
    std::vector<COLORREF> yes = DrawCharacter(font, L'\u662F', inkYes);
    std::vector<COLORREF> no = DrawCharacter(font, L'\u5426', inkNo);
    DrawCharacter(font, L'A', inkLatin);
    ::DeleteObject(font);
    EXPECT_GT(inkYes, 0);
    EXPECT_GT(inkNo, 0);
    EXPECT_GT(inkLatin, 0);
    EXPECT_NE(yes, no) << "both ideographs drew the same glyph, the font has none of them";

    // The same in a real box: two texts of four different ideographs each.
    int inkFirst = 0, inkSecond = 0;
    std::vector<COLORREF> first = TextControlPixels(L"\u662F\u5426\u7EE7\u7EED", inkFirst);
    std::vector<COLORREF> second = TextControlPixels(L"\u52A0\u8F7D\u5176\u4ED6", inkSecond);
    ASSERT_FALSE(first.empty());
    EXPECT_GT(inkFirst, 0);
    EXPECT_GT(inkSecond, 0);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first, second) << "the text control shows the same hollow boxes for different ideographs";
}

TEST(MessageBoxChineseText, IsDrawnAsIdeographsUnderTheRunsLocale)
{
    ExpectIdeographsDrawn();
}

struct LocaleCase
{
    const char* name;
    unsigned ansiCodePage;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class ChineseTextUnderLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(ChineseTextUnderLocale, IsDrawnAsIdeographs)
{
    ASSERT_EQ(GetParam().ansiCodePage, GetACP()) << "run this case with TQ_LOCALE set for " << GetParam().name;
    ExpectIdeographsDrawn();
}

INSTANTIATE_TEST_SUITE_P(Locales, ChineseTextUnderLocale,
                         testing::Values(LocaleCase{"en_US", 1252}, LocaleCase{"ru_RU", 1251},
                                         LocaleCase{"zh_CN", 936}),
                         [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

}  // namespace
