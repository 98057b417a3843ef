// SPDX-License-Identifier: MIT
// MyMessageBox run for real under the test's display and answered as a user would, from
// a watcher thread (see MessageBoxDriver.h).
#include "MessageBoxDriver.h"
#include "TestApp.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <atomic>
#include <thread>
#include <map>
#include <string>

namespace {

// Control IDs of the box's OK, Yes and No buttons, as the driver clicks them and as it reports the
// focused and visible buttons.
constexpr int kOk = 7007, kYes = 7009, kNo = 7010;
// The box's body colour, expected behind the text and in the lower body of a painted box.
const COLORREF kBody = RGB(215, 231, 251);

// One row of the parameterised table: the flags passed to MyMessageBox, the buttons that must be
// visible, the user action the driver replays, and the value MyMessageBox must return.
struct FlagsCase
{
    const char* name;
    unsigned flags;
    std::vector<int> buttons;      // visible, in control order
    BoxAction answer;
    // Compared with MyMessageBox's unsigned result, so the ID constants are stored as unsigned.
    unsigned expected;
};

// Lets gtest print a case by its name rather than dumping the struct's bytes when a test fails.
void PrintTo(const FlagsCase& c, std::ostream* os) { *os << c.name; }


class MessageBoxAnswers : public testing::TestWithParam<FlagsCase> {};

// Each case runs a real box. The driver is created first so that it is already watching when
// MyMessageBox opens the box and blocks this thread. It records a snapshot, performs the action,
// and the box closes with the value being checked. Every case also requires the text unchanged and
// no caption.
TEST_P(MessageBoxAnswers, ShowsTheButtonSetAndReturnsWhatClosedIt)
{
    const FlagsCase& c = GetParam();
    MessageBoxDriver driver(c.answer);
    unsigned result = MyMessageBox(L"Continue loading the other language files?", c.flags);
    const BoxSnapshot& seen = driver.Seen();
    // Stops here if the driver never saw a box, because every later field of the snapshot would
    // then be meaningless.
    ASSERT_TRUE(seen.found);
    EXPECT_EQ(c.buttons, seen.visibleButtons);
    EXPECT_EQ(c.expected, result);
    EXPECT_STREQ(L"Continue loading the other language files?", seen.text);
    EXPECT_FALSE(seen.hasCaption);
}

// Flags 5 and 6 fall back to Yes and No, and 1, 3 and 0x10 show no button at all, so Escape
// (IDCANCEL) and Enter (IDOK) are the only ways out. Escape and Alt+F4 give IDCANCEL even when no
// Cancel button is shown. Tab moves focus from Yes to No, so Enter then answers IDNO. The lambda
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Flags, MessageBoxAnswers,
    testing::Values(
        FlagsCase{"OkClicked", 0, {kOk}, ClickButton(kOk), IDOK},
        FlagsCase{"OkByEnter", 0, {kOk}, PressKey(VK_RETURN), IDOK},
        FlagsCase{"OkBySpace", 0, {kOk}, PressKey(VK_SPACE), IDOK},
        FlagsCase{"OkSetEsc", 0, {kOk}, PressKey(VK_ESCAPE), IDCANCEL},
        FlagsCase{"YesClicked", 4, {kYes, kNo}, ClickButton(kYes), IDYES},
        FlagsCase{"NoClicked", 4, {kYes, kNo}, ClickButton(kNo), IDNO},
        FlagsCase{"YesByEnter", 4, {kYes, kNo}, PressKey(VK_RETURN), IDYES},
        FlagsCase{"YesBySpace", 4, {kYes, kNo}, PressKey(VK_SPACE), IDYES},
        FlagsCase{"NoByTabEnter", 4, {kYes, kNo}, PressKeys({VK_TAB, VK_RETURN}), IDNO},
        FlagsCase{"YesNoEsc", 4, {kYes, kNo}, PressKey(VK_ESCAPE), IDCANCEL},
        FlagsCase{"YesNoAltF4", 4, {kYes, kNo}, PressAltF4(), IDCANCEL},
        FlagsCase{"RetryCancelShowsYesNo", 5, {kYes, kNo}, ClickButton(kNo), IDNO},
        FlagsCase{"CancelTryContinueShowsYesNo", 6, {kYes, kNo}, ClickButton(kYes), IDYES},
        FlagsCase{"IconYesNo", 0x14, {kYes, kNo}, ClickButton(kYes), IDYES},
        FlagsCase{"OkCancelShowsNothingEsc", 1, {}, PressKey(VK_ESCAPE), IDCANCEL},
        FlagsCase{"YesNoCancelShowsNothingEnter", 3, {}, PressKey(VK_RETURN), IDOK},
        FlagsCase{"IconAloneShowsNothingEnter", 0x10, {}, PressKey(VK_RETURN), IDOK},
        FlagsCase{"IconAloneAltF4", 0x10, {}, PressAltF4(), IDCANCEL}),
    [](const testing::TestParamInfo<FlagsCase>& info) { return std::string(info.param.name); });

// Escape closes each box without moving focus, so the recorded focus is the initial one: OK for
// flags 0 and Yes for flags 4.
TEST(MyMessageBoxTest, FocusStartsOnTheFirstVisibleButton)
{
    MessageBoxDriver okDriver(PressKey(VK_ESCAPE));
    MyMessageBox(L"ok", 0);
    EXPECT_EQ(kOk, okDriver.Seen().focusId);

    MessageBoxDriver yesDriver(PressKey(VK_ESCAPE));
    MyMessageBox(L"yes or no", 4);
    EXPECT_EQ(kYes, yesDriver.Seen().focusId);
}

TEST(MyMessageBoxTest, DisablesTheMainWindowWhileOpenAndOwnsItself)
{
    // A visible top-level window, registered below as the application's main window, which
    // MyMessageBox then takes as owner.
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"Host main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                 300, nullptr, nullptr));
    TestApp().m_pMainWnd = &mainWnd;
    bool enabledWhileOpen = true;
    // The inspection runs while the box is open and before the click, so it captures the main
    // window's enabled state during the modal loop.
    MessageBoxDriver driver(Inspect([&](HWND) { enabledWhileOpen = ::IsWindowEnabled(mainWnd.m_hWnd) != FALSE; },
                                    ClickButton(kOk)));
    EXPECT_EQ(static_cast<unsigned>(IDOK), MyMessageBox(L"Owned box", 0));
    // Cleared at once so that later tests open unowned boxes and never refer to a destroyed
    // window.
    TestApp().m_pMainWnd = nullptr;
    EXPECT_EQ(mainWnd.m_hWnd, driver.Seen().owner);
    EXPECT_FALSE(enabledWhileOpen);
    // The owner must be enabled again once the box has closed.
    EXPECT_TRUE(::IsWindowEnabled(mainWnd.m_hWnd));
    mainWnd.DestroyWindow();
}

// A library function that reports from a worker thread (dictionary loading, say) while
// the UI thread waits for that worker without pumping messages: the box must not take the
// UI thread's main window as owner, since disabling it waits for the blocked thread.
TEST(MyMessageBoxTest, FromAWorkerThreadOpensUnownedAndDoesNotWaitForTheUiThread)
{
    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"Host main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                 300, nullptr, nullptr));
    TestApp().m_pMainWnd = &mainWnd;
    unsigned result = 0;
    // Starts as a non-null value so that the null check at the end fails if the worker never
    // assigned it.
    HWND owner = reinterpret_cast<HWND>(1);
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        // Created on the worker thread so that it watches the boxes that thread opens.
        MessageBoxDriver driver(ClickButton(kOk));   // watches this worker's boxes
        result = MyMessageBox(L"Reported from a worker", 0);
        owner = driver.Seen().owner;
        finished = true;
    });
    // Wait without pumping; should the worker be stuck, pump to free it, so that the
    // test fails rather than hangs.
    bool blocked = false;
    // Up to 200 sleeps of 50 ms (about ten seconds) without pumping messages, which stands for a
    // UI thread blocked on its worker.
    for (int i = 0; i < 200 && !finished; ++i)
        ::Sleep(50);
    // Reached only if the worker is still running. Pumping then frees a box that is waiting on
    // this thread's window, and blocked records the failure.
    while (!finished) {
        blocked = true;
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageW(&msg);
        ::Sleep(10);
    }
    // result and owner are read only after join, so the worker's writes to them are complete.
    worker.join();
    TestApp().m_pMainWnd = nullptr;
    EXPECT_FALSE(blocked) << "the worker's box waited for the UI thread";
    EXPECT_EQ(static_cast<unsigned>(IDOK), result);
    EXPECT_EQ(nullptr, owner);
    EXPECT_TRUE(::IsWindowEnabled(mainWnd.m_hWnd));
    mainWnd.DestroyWindow();
}

// The box is not centred: it opens at the origin of its owner's client area, or of the
// screen when there is no owner, and only takes its size there.
TEST(MyMessageBoxTest, OpensAtItsOwnersClientOriginOrTheScreenOrigin)
{
    MessageBoxDriver unowned(PressKey(VK_ESCAPE));
    MyMessageBox(L"No owner", 0);
    ASSERT_TRUE(unowned.Seen().found);
    EXPECT_EQ(nullptr, unowned.Seen().owner);
    // With no owner, the box's top-left corner is the screen origin.
    EXPECT_EQ(CPoint(0, 0), unowned.Seen().windowRect.TopLeft());

    CWnd mainWnd;
    ASSERT_TRUE(mainWnd.CreateEx(0, nullptr, L"Host main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400,
                                 300, nullptr, nullptr));
    // The main window's client origin in screen coordinates, which is where the owned box's
    // top-left corner must land.
    CPoint clientOrigin(0, 0);
    ::ClientToScreen(mainWnd.m_hWnd, &clientOrigin);
    TestApp().m_pMainWnd = &mainWnd;
    MessageBoxDriver owned(PressKey(VK_ESCAPE));
    MyMessageBox(L"Owned", 4);
    TestApp().m_pMainWnd = nullptr;
    EXPECT_EQ(mainWnd.m_hWnd, owned.Seen().owner);
    EXPECT_EQ(clientOrigin, owned.Seen().windowRect.TopLeft());
    mainWnd.DestroyWindow();
}

TEST(MyMessageBoxTest, LaysItselfOutForItsText)
{
    // A short text without an icon: the minimum width, three lines of text.
    MessageBoxDriver shortDriver(PressKey(VK_ESCAPE));
    MyMessageBox(L"Short", 0);
    const BoxSnapshot& small = shortDriver.Seen();
    // 180 is the minimum client width for a short text.
    EXPECT_EQ(180, small.clientRect.Width());
    EXPECT_EQ(small.windowRect.Width(), small.clientRect.Width());   // no frame
    EXPECT_EQ(20, small.textRect.left);
    // 51 is the 31-pixel top band plus the 20-pixel margin; 20 is also the left margin.
    EXPECT_EQ(51, small.textRect.top);

    // With an icon cell the text moves right by the icon and its gap.
    MessageBoxDriver iconDriver(PressKey(VK_ESCAPE));
    MyMessageBox(L"Short", 0x14);
    // The 20-pixel margin plus 42 for the icon cell and its gap gives 62.
    EXPECT_EQ(62, iconDriver.Seen().textRect.left);

    // A long text: the maximum width.
    CString longText;
    // 40 copies of a 24-character sentence make 960 characters, far wider than the box can grow,
    // so it stops at its maximum width and wraps.
    for (int i = 0; i < 40; ++i)
        longText += L"A rather long sentence. ";
    MessageBoxDriver longDriver(PressKey(VK_ESCAPE));
    MyMessageBox(longText, 0);
    EXPECT_EQ(600, longDriver.Seen().clientRect.Width());
    // 600 minus the 20-pixel right margin gives 580, so the text spans x from 20 to 580.
    EXPECT_EQ(580, longDriver.Seen().textRect.right);
    EXPECT_GT(longDriver.Seen().clientRect.Height(), small.clientRect.Height());
}

TEST(MyMessageBoxTest, EmptyAndNullTextsOpenAMinimalBox)
{
    // An empty string and a null pointer must both open a box, and both show empty text.
    for (const wchar_t* text : {L"", static_cast<const wchar_t*>(nullptr)}) {
        MessageBoxDriver driver(ClickButton(kOk));
        EXPECT_EQ(static_cast<unsigned>(IDOK), MyMessageBox(text, 0));
        const BoxSnapshot& seen = driver.Seen();
        ASSERT_TRUE(seen.found);
        EXPECT_STREQ(L"", seen.text);
        EXPECT_EQ(180, seen.clientRect.Width());
        // Even with no text line, the height must hold at least 31 + 23 + 35 + 40 = 129 pixels.
        EXPECT_GE(seen.clientRect.Height(), 31 + 23 + 35 + 40);
    }
}

TEST(MyMessageBoxTest, ShowsTheTextExactlyAsPassed)
{
    // Line breaks, a percent sign, an ampersand and non-Latin characters must come back from the
    // text control unchanged, so nothing formats or rewrites the string on its way.
    const wchar_t* text = L"Line one\r\nLine two with 100% & \u4E2D\u6587";
    MessageBoxDriver driver(ClickButton(kOk));
    MyMessageBox(text, 0);
    EXPECT_STREQ(text, driver.Seen().text);
}

TEST(MyMessageBoxTest, NotchesItsFourCorners)
{
    // Stays -1 if the inspection never runs, so a box that was never seen fails the area check.
    int pixelsInRegion = -1;
    CRect box;
    std::map<std::string, bool> inside;
    MessageBoxDriver driver(Inspect(
        [&](HWND hBox) {
            HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
            ASSERT_NE(ERROR, ::GetWindowRgn(hBox, rgn));
            ::GetClientRect(hBox, &box);
            // The first call with a zero size returns the buffer size needed, and the second call
            // fills that buffer.
            DWORD size = ::GetRegionData(rgn, 0, nullptr);
            std::vector<char> buffer(size);
            auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
            ::GetRegionData(rgn, size, data);
            const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
            pixelsInRegion = 0;
            // The rectangles of region data do not overlap, so summing their areas counts each
            // pixel exactly once.
            for (DWORD i = 0; i < data->rdh.nCount; ++i)
                pixelsInRegion += (rects[i].right - rects[i].left) * (rects[i].bottom - rects[i].top);
            const int W = box.Width(), H = box.Height();
            inside["top-left corner"] = ::PtInRegion(rgn, 0, 0);
            inside["top-left (4,0)"] = ::PtInRegion(rgn, 4, 0);
            inside["top-left (5,0)"] = ::PtInRegion(rgn, 5, 0);
            inside["top-left (2,1)"] = ::PtInRegion(rgn, 2, 1);
            inside["top-left (4,2)"] = ::PtInRegion(rgn, 4, 2);
            inside["top-right corner"] = ::PtInRegion(rgn, W - 1, 0);
            inside["bottom-left (0,H-3)"] = ::PtInRegion(rgn, 0, H - 3);
            inside["bottom-right corner"] = ::PtInRegion(rgn, W - 1, H - 1);
            inside["bottom-right (W-4,H-2)"] = ::PtInRegion(rgn, W - 4, H - 2);
            inside["middle"] = ::PtInRegion(rgn, W / 2, H / 2);
            ::DeleteObject(rgn);
        },
        ClickButton(kOk)));
    MyMessageBox(L"Notched", 0);
    // 44 pixels are cut from the client rectangle across the four notches. The probe points fix
    // the top-left notch's shape and check one point near each of the other corners.
    EXPECT_EQ(box.Width() * box.Height() - 44, pixelsInRegion);
    std::map<std::string, bool> expected = {
        {"top-left corner", false},         {"top-left (4,0)", false},   {"top-left (5,0)", true},
        {"top-left (2,1)", true},           {"top-left (4,2)", false},   {"top-right corner", false},
        {"bottom-left (0,H-3)", false},     {"bottom-right corner", false},
        {"bottom-right (W-4,H-2)", false},  {"middle", true}};
    EXPECT_EQ(expected, inside);
}

TEST(MyMessageBoxTest, TheTopBandDragsTheBox)
{
    std::map<int, LRESULT> hits;
    MessageBoxDriver driver(Inspect(
        [&](HWND hBox) {
            RECT rc;
            ::GetWindowRect(hBox, &rc);
            // The probes run at x = 90, the middle of a 180-wide box. Rows 1 to 30 must answer
            // HTCAPTION so the box can be dragged there, and rows 31 and below must answer
            // HTCLIENT.
            for (int y : {1, 15, 30, 31, 60}) {
                LPARAM at = MAKELPARAM(rc.left + 90, rc.top + y);
                hits[y] = ::SendMessageW(hBox, WM_NCHITTEST, 0, at);
            }
        },
        ClickButton(kOk)));
    MyMessageBox(L"Drag me by the top band", 0);
    EXPECT_EQ(HTCAPTION, hits[1]);
    EXPECT_EQ(HTCAPTION, hits[15]);
    EXPECT_EQ(HTCAPTION, hits[30]);
    EXPECT_EQ(HTCLIENT, hits[31]);
    EXPECT_EQ(HTCLIENT, hits[60]);
}

TEST(MyMessageBoxTest, TextStandsOnTheBodyColourAndTheSkinIsPainted)
{
    std::map<COLORREF, int> textArea;
    COLORREF outline = 0, body = 0, topBand = 0;
    MessageBoxDriver driver(Inspect(
        [&](HWND hBox) {
            int width = 0, height = 0;
            // The pixels come row by row, so (x, y) is found at y * width + x.
            std::vector<COLORREF> pixels = CaptureClient(hBox, width, height);
            ASSERT_EQ(static_cast<size_t>(width * height), pixels.size());
            RECT text;
            ::GetWindowRect(::GetDlgItem(hBox, 7011), &text);
            ::MapWindowPoints(nullptr, hBox, reinterpret_cast<LPPOINT>(&text), 2);
            for (int y = text.top; y < text.bottom; ++y)
                for (int x = text.left; x < text.right; ++x)
                    ++textArea[pixels[static_cast<size_t>(y * width + x)]];
            outline = pixels[static_cast<size_t>(height / 2 * width)];           // left edge, column 0
            body = pixels[static_cast<size_t>((height - 40) * width + 10)];      // body, clear of the text
            topBand = pixels[static_cast<size_t>(15 * width + width / 2)];       // middle of the top band
        },
        ClickButton(kOk)));
    MyMessageBox(L"The body colour shows between these letters", 0);
    // The most frequent colour inside the text rectangle must be the body colour, which shows the
    // text is drawn on the body. More than one colour there shows that glyphs were drawn at all.
    auto most = std::max_element(textArea.begin(), textArea.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(textArea.end(), most);
    EXPECT_EQ(kBody, most->first);
    EXPECT_GT(textArea.size(), 1u) << "no text drawn";
    EXPECT_EQ(kBody, body);
    // Column 0 at half height lies on the outline.
    EXPECT_EQ(RGB(59, 90, 130), outline);
    // The top band is painted by the skin, not filled with the body colour.
    EXPECT_NE(kBody, topBand);
}

TEST(MyMessageBoxTest, CtrlCCopiesTheText)
{
    const wchar_t* text = L"Copy this text \u4E2D\u6587";
    // The chord is typed while the box is open and OK closes it afterwards, so the clipboard is
    // read after MyMessageBox returns.
    MessageBoxDriver driver(Then(TypeChord({VK_CONTROL, 'C'}), ClickButton(kOk)));
    MyMessageBox(text, 0);
    ASSERT_TRUE(driver.Seen().found);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    // When there is no Unicode text on the clipboard, "<nothing>" is compared instead, which gives
    // a readable failure.
    CString copied = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : L"<nothing>";
    if (data)
        ::GlobalUnlock(data);
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_STREQ(text, copied);
}

TEST(MyMessageBoxTest, SavesScreenshotsOfTypicalBoxes)
{
    struct Shot { const wchar_t* file; const wchar_t* text; unsigned flags; };
    CString longText;
    for (int i = 0; i < 12; ++i)
        longText += L"The registry key could not be removed because it is in use. ";
    // One word far wider than the box: it is broken across lines, not cut at the edge.
    CString longPath = L"Delete the file C:\\Program Files\\Very_Long_Product_Name";
    // The path pieces contain no spaces, so the line must break inside a single word.
    for (int i = 0; i < 5; ++i)
        longPath += L"_Of_A_Vendor_With_A_Long_Name";
    for (int i = 0; i < 3; ++i)
        longPath.AppendFormat(L"\\Sub_Folder_Number_%d_With_A_Long_Name", i);
    longPath += L"\\settings.dat?";
    const Shot shots[] = {
        {L"box-ok-english.bmp", L"The settings were saved.", 0},
        {L"box-yesno-chinese.bmp", L"\u662F\u5426\u7EE7\u7EED\u52A0\u8F7D\u5176\u4ED6\u8BED\u8A00\u6587\u4EF6\uFF1F", 4},
        {L"box-icon-long.bmp", longText, 0x14},
        {L"box-long-path.bmp", longPath, 4},
    };
    for (const Shot& shot : shots) {
        bool saved = false;
        // Each picture is saved while its box is open, and Escape then closes the box.
        MessageBoxDriver driver(Inspect([&](HWND hBox) { saved = SaveWindowPicture(hBox, shot.file); },
                                        PressKey(VK_ESCAPE)));
        MyMessageBox(shot.text, shot.flags);
        EXPECT_TRUE(saved);
    }
}

}  // namespace
