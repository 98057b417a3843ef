// SPDX-License-Identifier: MIT
// The process-wide dictionary (LoadDictionarys, TranslateCode) and the translation of real
// windows and menus under the test display.
#include "DictionaryTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// The main id of every file MakeLanguageFolder writes; TranslateCode passes it to find these
// texts.
constexpr unsigned long kChinese = 2052;

// Runs a test in another current folder and puts the old one back.
class CurrentFolder
{
public:
    // Passing 0 makes GetCurrentDirectoryW return the size the folder needs, including the
    // terminator. The second call returns the length without it, so the resize drops the trailing
    // null.
    explicit CurrentFolder(const CString& path)
    {
        DWORD n = ::GetCurrentDirectoryW(0, nullptr);
        std::wstring old(n, L'\0');
        old.resize(::GetCurrentDirectoryW(n, &old[0]));
        m_old = old.c_str();
        // Recorded so a test can skip when the folder is refused. The destructor restores the old
        // folder in either case.
        m_changed = ::SetCurrentDirectoryW(path) != FALSE;
    }
    ~CurrentFolder() { ::SetCurrentDirectoryW(m_old); }
    bool Changed() const { return m_changed; }

private:
    CString m_old;
    bool m_changed;
};

// LoadDictionarys where no message is expected: a box that shows anyway is cancelled and
// fails the test instead of waiting for a user.
long LoadWithoutMessages(const CString& folder)
{
    BoxAnswers boxes;
    long result = LoadDictionarys(folder);
    const std::vector<std::wstring>& shown = boxes.Finish();
    // Only the first shown text is printed; any box at all fails the test.
    EXPECT_TRUE(shown.empty()) << "shown: " << testing::PrintToString(shown.empty() ? std::wstring() : shown[0]);
    return result;
}

class ProcessDictionary : public testing::Test
{
protected:
    // A folder "lang" in the scratch folder with one Chinese file of these codes.
    CString MakeLanguageFolder(const std::string& body, const wchar_t* name = L"lang")
    {
        CString path = scratch.File(name);
        ::CreateDirectoryW(path, nullptr);
        std::string bytes = LanguageFile(kChinese, body);
        TempFolderFile(path + L"\\zh.ini", bytes);
        return path;
    }
    // CREATE_ALWAYS truncates. A failing ASSERT_NE returns only from this helper, and the byte
    // count written is not checked.
    static void TempFolderFile(const CString& path, const std::string& bytes)
    {
        HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(h);
    }
    TempFolder scratch;
};

TEST_F(ProcessDictionary, FolderWithoutLanguageFilesShowsNotFoundAndTranslatesNothing)
{
    CString first = MakeLanguageFolder("[A]\r\n1=a\r\n");
    ASSERT_EQ(0, LoadWithoutMessages(first));
    EXPECT_STREQ(L"a", TranslateCode(L"A", kChinese, 0));

    CString empty = scratch.File(L"empty");
    ::CreateDirectoryW(empty, nullptr);
    // Answers exactly one box, the not-found message that the next load must show.
    BoxAnswers boxes({AnswerOk()});
    EXPECT_EQ(-1, LoadDictionarys(empty));
    EXPECT_EQ(std::vector<std::wstring>{kNoDictionaryFile}, boxes.Finish());
    // The failed load also drops the earlier dictionary, so the code comes back unchanged.
    EXPECT_STREQ(L"A", TranslateCode(L"A", kChinese, 0)) << "the earlier texts are gone";
}

TEST_F(ProcessDictionary, SecondLoadReplacesTheFirst)
{
    CString first = MakeLanguageFolder("[X]\r\n1=x\r\n", L"first");
    CString second = MakeLanguageFolder("[Y]\r\n1=y\r\n", L"second");
    ASSERT_EQ(0, LoadWithoutMessages(first));
    EXPECT_STREQ(L"x", TranslateCode(L"X", kChinese, 0));
    // A trailing doubled backslash is accepted as the same folder.
    ASSERT_EQ(0, LoadWithoutMessages(second + L"\\\\"));
    EXPECT_STREQ(L"X", TranslateCode(L"X", kChinese, 0));
    EXPECT_STREQ(L"y", TranslateCode(L"Y", kChinese, 0));
    // With 1 as the third argument the text is found although no file has main id 1; with 0, on
    // the next line, it is not.
    EXPECT_STREQ(L"y", TranslateCode(L"Y", 1, 1));
    EXPECT_STREQ(L"Y", TranslateCode(L"Y", 1, 0)) << "no file has main id 1";
    // A section without a "1=" entry yields no text, and the load reports -2.
    CString noText = MakeLanguageFolder("[Z]\r\nk=v\r\n", L"notext");
    EXPECT_EQ(-2, LoadWithoutMessages(noText));
}

// Paths without a drive get the current drive; drive and UNC paths are used as given.
TEST_F(ProcessDictionary, CompletesPathsWithTheCurrentDrive)
{
    CString lang = MakeLanguageFolder("[A]\r\n1=a\r\n");
    ASSERT_EQ(L':', lang[1]);
    // With the current folder set to the scratch folder, the relative case "lang" resolves to the
    // folder made above.
    CurrentFolder inScratch(scratch.Path());
    ASSERT_TRUE(inScratch.Changed());

    const CString cases[] = {
        lang,                           // C:\...\lang
        lang.Mid(2),                    // \...\lang: the current drive in front
        CString(L"lang"),               // C:lang: drive C's current folder, the scratch folder
        CString(L"\\\\?\\") + lang,     // two backslashes: as given
    };
    for (const CString& path : cases) {
        EXPECT_EQ(0, LoadWithoutMessages(path)) << path.GetString();
        EXPECT_STREQ(L"a", TranslateCode(L"A", kChinese, 0)) << path.GetString();
    }
}

// A current folder longer than MAX_PATH still gives its drive.
TEST_F(ProcessDictionary, CurrentDriveIsFoundBehindALongCurrentFolder)
{
    CString lang = MakeLanguageFolder("[A]\r\n1=a\r\n");
    CString deep = scratch.Path();
    for (wchar_t letter : {L'a', L'b', L'c'}) {
        // Three names of 100 letters each push the path past MAX_PATH.
        deep += L"\\" + CString(letter, 100);
        ASSERT_TRUE(::CreateDirectoryW(deep, nullptr)) << deep.GetLength();
    }
    ASSERT_GT(deep.GetLength(), MAX_PATH);
    {
        CurrentFolder inDeep(deep);
        if (!inDeep.Changed())
            GTEST_SKIP() << "the platform refuses a current folder of " << deep.GetLength() << " characters";
        ASSERT_GT(::GetCurrentDirectoryW(0, nullptr), static_cast<DWORD>(MAX_PATH));
        // Mid(2) drops the drive letter and colon, so the drive must come from the long current
        // folder.
        EXPECT_EQ(0, LoadWithoutMessages(lang.Mid(2)));
        EXPECT_STREQ(L"a", TranslateCode(L"A", kChinese, 0));
    }
}

// --- Windows -------------------------------------------------------------------------

std::vector<HWND> g_setTextOrder;
// Maps each subclassed window to its previous procedure, which RecordSetText forwards every
// message to.
std::map<HWND, WNDPROC> g_originalProcs;

// Logs each WM_SETTEXT target in arrival order, then lets the window handle the message as before.
LRESULT CALLBACK RecordSetText(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT)
        g_setTextOrder.push_back(hWnd);
    return ::CallWindowProcW(g_originalProcs[hWnd], hWnd, message, wParam, lParam);
}

// SetWindowLongPtrW returns the procedure it replaces, which is kept for forwarding.
void Record(HWND hWnd)
{
    g_originalProcs[hWnd] = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordSetText)));
}

// A child placed below its earlier siblings, so creation order is Z order.
HWND Child(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style = 0)
{
    // All children share one position and size, with no control id; only their Z order and texts
    // matter to the tests.
    HWND hWnd = ::CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 24, parent,
                                  nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SetWindowPos(hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Record(hWnd);
    return hWnd;
}

CString TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text;
}

// TITLE has a text, yet the window caption must stay "TITLE": the top window itself is not
// translated.
const std::string kWindowTexts =
    "[TITLE]\r\n1=Translated title\r\n"
    "[LABEL]\r\n1=Name:\r\n"
    "[PAGE]\r\n1=Page\r\n"
    "[PAGE_LABEL]\r\n1=Inner label\r\n"
    "[PAGE_OK]\r\n1=Inner OK\r\n"
    "[CHOICE]\r\n1=Choice\r\n"
    "[CLOSE]\r\n1=Close\r\n"
    "[MENU_FILE]\r\n1=&File\r\n"
    "[CMD_OPEN]\r\n1=&Open\r\n"
    "[CMD_EXIT]\r\n1=E&xit\r\n"
    "[MENU_EDIT]\r\n1=&Edit\r\n"
    "[CMD_COPY]\r\n1=&Copy\r\n"
    "[MENU_MORE]\r\n1=&More\r\n"
    "[CMD_DEEP]\r\n1=&Deep\r\n";

TEST_F(ProcessDictionary, TranslatesEveryDescendantDepthFirstButNotTheTitle)
{
    ASSERT_EQ(0, LoadWithoutMessages(MakeLanguageFolder(kWindowTexts)));
    // A top-level window of the dialog class created directly, not from a resource, so the test
    // controls every child.
    HWND dialog = ::CreateWindowExW(0, L"#32770", L"TITLE", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(nullptr, dialog);
    HWND label = Child(dialog, L"STATIC", L"LABEL");
    HWND page = Child(dialog, L"#32770", L"PAGE");
    HWND pageLabel = Child(page, L"STATIC", L"PAGE_LABEL");
    HWND pageOk = Child(page, L"BUTTON", L"PAGE_OK", BS_PUSHBUTTON);
    HWND combo = Child(dialog, L"COMBOBOX", L"", CBS_DROPDOWN);
    // A CBS_DROPDOWN combo box owns an Edit child; that child is a descendant the walk must reach
    // as well.
    HWND comboEdit = ::FindWindowExW(combo, nullptr, L"Edit", nullptr);
    ASSERT_NE(nullptr, comboEdit);
    ::SetWindowTextW(comboEdit, L"CHOICE");
    Record(comboEdit);
    HWND close = Child(dialog, L"BUTTON", L"CLOSE", BS_PUSHBUTTON);
    HWND plain = Child(dialog, L"STATIC", L"plain words");
    // Clears the log of the creation-time texts, so only the translation's messages are left.
    g_setTextOrder.clear();

    EXPECT_EQ(1, TranslateWnd(CWnd::FromHandle(dialog), kChinese, 0));

    EXPECT_STREQ(L"TITLE", TextOf(dialog));
    EXPECT_STREQ(L"Name:", TextOf(label));
    EXPECT_STREQ(L"Page", TextOf(page));
    EXPECT_STREQ(L"Inner label", TextOf(pageLabel));
    EXPECT_STREQ(L"Inner OK", TextOf(pageOk));
    EXPECT_STREQ(L"Choice", TextOf(comboEdit));
    EXPECT_STREQ(L"Close", TextOf(close));
    EXPECT_STREQ(L"plain words", TextOf(plain));
    // Each window first, then its children, then its next sibling.
    std::vector<HWND> firstSet;
    // A window can receive WM_SETTEXT more than once; only its first appearance counts for the
    // order.
    for (HWND hWnd : g_setTextOrder)
        if (std::find(firstSet.begin(), firstSet.end(), hWnd) == firstSet.end())
            firstSet.push_back(hWnd);
    // "combo" and "plain" are in the list although no code matches their texts, so every
    // descendant is sent a text, translated or not.
    EXPECT_EQ((std::vector<HWND>{label, page, pageLabel, pageOk, combo, comboEdit, close, plain}), firstSet);

    ::DestroyWindow(dialog);
    // The windows are gone, so their saved procedures are dropped before another test subclasses
    // new handles.
    g_originalProcs.clear();
}

TEST_F(ProcessDictionary, NullAndEmptyTargetsAreRefused)
{
    // A dictionary is loaded, so a 0 result below comes from the target alone.
    ASSERT_EQ(0, LoadWithoutMessages(MakeLanguageFolder(kWindowTexts)));
    EXPECT_EQ(0, TranslateWnd(nullptr, kChinese, 0));
    EXPECT_EQ(0, TranslateMenu(nullptr, kChinese, 0));
    CWnd noWindow;
    EXPECT_EQ(0, TranslateWnd(&noWindow, kChinese, 0));
    CMenu noMenu;
    EXPECT_EQ(0, TranslateMenu(&noMenu, kChinese, 0));
}

// --- Menus ---------------------------------------------------------------------------

MENUITEMINFOW ItemInfo(HMENU menu, UINT position)
{
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
    // EXPECT_TRUE is not fatal, so on failure the zero-filled info is returned.
    EXPECT_TRUE(::GetMenuItemInfoW(menu, position, TRUE, &info));
    return info;
}

CString ItemText(HMENU menu, UINT position)
{
    CString text;
    CMenu::FromHandle(menu)->GetMenuString(position, text, MF_BYPOSITION);
    return text;
}

TEST_F(ProcessDictionary, TranslatesMenuTextsAndKeepsEverythingElse)
{
    ASSERT_EQ(0, LoadWithoutMessages(MakeLanguageFolder(kWindowTexts)));
    HWND window = ::CreateWindowExW(0, L"#32770", L"menu host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 400, 300,
                                    nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    // Built by hand with checked, grayed and disabled states, a separator and a nested popup, so
    // the test can check each of them after translation.
    HMENU file = ::CreatePopupMenu();
    ::AppendMenuW(file, MF_STRING | MF_CHECKED, 101, L"CMD_OPEN");
    ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(file, MF_STRING | MF_GRAYED, 102, L"CMD_EXIT");
    ::AppendMenuW(file, MF_STRING, 103, L"plain words");
    HMENU more = ::CreatePopupMenu();
    ::AppendMenuW(more, MF_STRING | MF_DISABLED, 201, L"CMD_DEEP");
    HMENU edit = ::CreatePopupMenu();
    ::AppendMenuW(edit, MF_STRING | MF_CHECKED | MF_GRAYED, 104, L"CMD_COPY");
    ::AppendMenuW(edit, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"MENU_MORE");
    HMENU bar = ::CreateMenu();
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"MENU_FILE");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"MENU_EDIT");
    // The bar belongs to the window from here on, and destroying the window frees it.
    ASSERT_TRUE(::SetMenu(window, bar));

    EXPECT_EQ(1, TranslateMenu(CMenu::FromHandle(bar), kChinese, 0));

    EXPECT_STREQ(L"&File", ItemText(bar, 0));
    EXPECT_STREQ(L"&Edit", ItemText(bar, 1));
    // The same popup handles remain, so translation renames items in place rather than rebuilding
    // them.
    EXPECT_EQ(file, ItemInfo(bar, 0).hSubMenu);
    EXPECT_EQ(edit, ItemInfo(bar, 1).hSubMenu);

    // Still four items: nothing was inserted or removed.
    ASSERT_EQ(4, ::GetMenuItemCount(file));
    EXPECT_STREQ(L"&Open", ItemText(file, 0));
    EXPECT_EQ(101u, ItemInfo(file, 0).wID);
    EXPECT_TRUE(ItemInfo(file, 0).fState & MFS_CHECKED);
    EXPECT_TRUE(ItemInfo(file, 1).fType & MFT_SEPARATOR);
    EXPECT_EQ(0u, ItemInfo(file, 1).wID);
    EXPECT_STREQ(L"E&xit", ItemText(file, 2));
    EXPECT_TRUE(::GetMenuState(file, 102, MF_BYCOMMAND) & MF_GRAYED);
    // No code matches it, so the text stays as appended.
    EXPECT_STREQ(L"plain words", ItemText(file, 3));

    EXPECT_STREQ(L"&Copy", ItemText(edit, 0));
    UINT copyState = ::GetMenuState(edit, 104, MF_BYCOMMAND);
    EXPECT_TRUE((copyState & MF_CHECKED) && (copyState & MF_GRAYED));
    EXPECT_TRUE(ItemInfo(edit, 1).fType & MFT_SEPARATOR);
    EXPECT_STREQ(L"&More", ItemText(edit, 2));
    EXPECT_EQ(more, ItemInfo(edit, 2).hSubMenu);
    EXPECT_STREQ(L"&Deep", ItemText(more, 0));
    // A popup two levels below the bar is translated too, and it keeps its MF_DISABLED state.
    EXPECT_TRUE(::GetMenuState(more, 201, MF_BYCOMMAND) & MF_DISABLED);

    ::DestroyWindow(window);   // destroys its menu bar and the popups in it
}

}  // namespace
