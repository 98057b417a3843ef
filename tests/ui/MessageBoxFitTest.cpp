// SPDX-License-Identifier: MIT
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
// Words wider than the text column

// A question about a file deep in a folder tree: the path after "Program Files" is one word,
// several times wider than the 600-pixel box, with a folder name that is wider than the
// box on its own (the platform may break a path at its backslashes, but not inside a name).
CString LongFolderName()
{
    CString name = L"Very_Long_Product_Name";
    while (name.GetLength() < 150)
        name += L"_Of_A_Vendor_With_A_Long_Name";
    return name;
}

CString LongPathQuestion()
{
    CString path = L"C:\\Program Files\\" + LongFolderName();
    for (int i = 0; i < 4; ++i)
        path.AppendFormat(L"\\Sub_Folder_Number_%d_With_A_Long_Name", i);
    path += L"\\settings_END.dat?";
    return L"Delete the file " + path;
}

CString LongWord(int length)
{
    CString word;
    for (int i = 0; i < length; ++i)
        word.AppendChar(static_cast<wchar_t>(L'a' + i % 26));
    return word;
}

struct LongWordCase
{
    const char* name;
    CString text;
    CString word;     // the widest word of the text (or part of a word that the platform
                      // will not break)
    unsigned flags;
    int linesBefore;  // lines of the text before the word starts (at least)
};

void PrintTo(const LongWordCase& c, std::ostream* os) { *os << c.name; }

bool IsInk(COLORREF pixel) { return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 128; }

// The dark pixels of the text drawn in the font with no width limit (broken only at its
// own line breaks): all the ink of every character.
int InkOfWholeText(HFONT font, const CString& text)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    RECT size{0, 0, 0, 0};
    ::DrawTextW(dc, text, text.GetLength(), &size, DT_CALCRECT | DT_EXPANDTABS | DT_LEFT);
    const int width = size.right + 8, height = size.bottom + 8;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    ::PatBlt(dc, 0, 0, width, height, WHITENESS);
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    RECT where{4, 4, width, height};
    ::DrawTextW(dc, text, text.GetLength(), &where, DT_EXPANDTABS | DT_LEFT);
    ::GdiFlush();
    int ink = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i) {
        DWORD p = pixels[i];   // 0x00RRGGBB
        ink += IsInk(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF)) ? 1 : 0;
    }
    ::SelectObject(dc, oldBitmap);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return ink;
}

class MessageBoxLongWord : public testing::TestWithParam<LongWordCase> {};

// The word is broken across as many lines as its width needs, and every one of them is
// drawn inside the text control, above the buttons: no part of it is cut at the edge. The
// box shows as much ink as the whole text drawn without a width limit, so no character is
// missing (a cut text showed a third of it).
TEST_P(MessageBoxLongWord, IsBrokenAcrossLinesSoThatEveryCharacterShows)
{
    const LongWordCase& c = GetParam();
    CRect textRect, buttonRow;
    int wordWidth = 0, lineHeight = 0, shownInk = 0, wholeInk = 0;
    std::vector<int> inkPerLine;
    MessageBoxDriver driver(Inspect(
        [&](HWND box) {
            HWND text = ::GetDlgItem(box, kText);
            textRect = ChildRect(box, kText);
            buttonRow = ChildRect(box, c.flags == 4 ? kYes : kOk);
            auto font = reinterpret_cast<HFONT>(::SendMessageW(text, WM_GETFONT, 0, 0));
            wholeInk = InkOfWholeText(font, c.text);
            HDC dc = ::GetDC(text);
            HGDIOBJ old = ::SelectObject(dc, font);
            SIZE extent{};
            ::GetTextExtentPoint32W(dc, c.word, c.word.GetLength(), &extent);
            TEXTMETRICW metrics{};
            ::GetTextMetricsW(dc, &metrics);
            ::SelectObject(dc, old);
            ::ReleaseDC(text, dc);
            wordWidth = extent.cx;
            lineHeight = metrics.tmHeight;
            int width = 0, height = 0;
            std::vector<COLORREF> pixels = CaptureClient(box, width, height);
            for (int y = textRect.top; y < textRect.bottom && y < height; ++y) {
                size_t line = static_cast<size_t>((y - textRect.top) / lineHeight);
                if (inkPerLine.size() <= line)
                    inkPerLine.resize(line + 1);
                for (int x = textRect.left; x < textRect.right && x < width; ++x) {
                    bool ink = IsInk(pixels[static_cast<size_t>(y) * width + x]);
                    inkPerLine[line] += ink ? 1 : 0;
                    shownInk += ink ? 1 : 0;
                }
            }
        },
        PressKey(VK_ESCAPE)));
    MyMessageBox(c.text, c.flags);
    ASSERT_TRUE(driver.Seen().found);
    EXPECT_STREQ(c.text, driver.Seen().text) << "the text itself is not changed";
    ASSERT_GT(lineHeight, 0);
    ASSERT_GT(textRect.Width(), 0);
    const int wordLines = (wordWidth + textRect.Width() - 1) / textRect.Width();
    ASSERT_GE(wordLines, 2) << "the word is not wider than the text column";
    const int lines = c.linesBefore + wordLines;
    ASSERT_GE(static_cast<int>(inkPerLine.size()), lines) << "the text control is too low for the broken word";
    for (int i = 0; i < lines; ++i)
        EXPECT_GT(inkPerLine[static_cast<size_t>(i)], 0) << "line " << i << " of " << lines << " is empty";
    EXPECT_GE(textRect.Height(), lines * lineHeight);
    ASSERT_GT(wholeInk, 0);
    // The screen and a memory bitmap do not draw the glyphs quite alike (a few per cent);
    // a cut word loses far more.
    EXPECT_GE(shownInk, wholeInk * 9 / 10) << "the box shows " << shownInk << " dark pixels of the text's " << wholeInk;
    EXPECT_LE(textRect.bottom, buttonRow.top) << "the text runs into the buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Words, MessageBoxLongWord,
    testing::Values(LongWordCase{"PathInAQuestion", LongPathQuestion(), LongFolderName(), 4, 1},
                    LongWordCase{"Word260Characters", LongWord(260), LongWord(260), 0, 0},
                    LongWordCase{"WordAfterALineBreak", L"First line\n" + LongWord(260), LongWord(260), 0, 1}),
    [](const testing::TestParamInfo<LongWordCase>& info) { return std::string(info.param.name); });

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
