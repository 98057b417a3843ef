// SPDX-License-Identifier: MIT
// A host dialog with a menu, laid out with text codes, switched at run time from English
// to German and back with RetranslateWnd and RetranslateMenu: every text follows the
// language, and nothing else of a control or menu item changes.
#include "DictionaryTestSupport.h"
#include "SwitchHostIds.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Main ids that LanguageFile writes into the two files; Switch passes the same values as mainId,
// so each one picks exactly one file.
constexpr unsigned long kEnglish = 1033, kGerman = 1031;

// STATUS's English text is itself a code (READY): a switch must start from STATUS, not
// from the text shown. CMD_COPY's German text brings its own accelerator text.
const char kEnglishTexts[] =
    "[LBL_USER]\r\n1=User:\r\n"
    "[GRP_OPTIONS]\r\n1=Options\r\n"
    "[CHK_RECURSIVE]\r\n1=Include &subfolders\r\n"
    "[RAD_FAST]\r\n1=&Fast\r\n"
    "[STATUS]\r\n1=READY\r\n"
    "[READY]\r\n1=Ready\r\n"
    "[BTN_OK]\r\n1=OK\r\n"
    "[BTN_CANCEL]\r\n1=Cancel\r\n"
    "[MENU_FILE]\r\n1=&File\r\n"
    "[CMD_OPEN]\r\n1=&Open...\r\n"
    "[CMD_EXIT]\r\n1=E&xit\r\n"
    "[MENU_EDIT]\r\n1=&Edit\r\n"
    "[CMD_COPY]\r\n1=&Copy\r\n"
    "[CMD_PASTE]\r\n1=&Paste\r\n"
    "[MENU_MORE]\r\n1=&More\r\n"
    "[CMD_DEEP]\r\n1=&Deep\r\n";

// The same codes as the English list. STATUS gets a full text here rather than a code, and READY
// gets "Bereit", which the second test expects on IDC_PLAIN once the host has set that control to
// "READY".
const char kGermanTexts[] =
    "[LBL_USER]\r\n1=Benutzer:\r\n"
    "[GRP_OPTIONS]\r\n1=Optionen\r\n"
    "[CHK_RECURSIVE]\r\n1=&Unterordner einbeziehen\r\n"
    "[RAD_FAST]\r\n1=&Schnell\r\n"
    "[STATUS]\r\n1=Status: bereit\r\n"
    "[READY]\r\n1=Bereit\r\n"
    "[BTN_OK]\r\n1=OK\r\n"
    "[BTN_CANCEL]\r\n1=Abbrechen\r\n"
    "[MENU_FILE]\r\n1=&Datei\r\n"
    "[CMD_OPEN]\r\n1=&Laden...\r\n"
    "[CMD_EXIT]\r\n1=&Beenden\r\n"
    "[MENU_EDIT]\r\n1=&Bearbeiten\r\n"
    "[CMD_COPY]\r\n1=&Kopieren\tStrg+C\r\n"
    "[CMD_PASTE]\r\n1=&Einfuegen\r\n"
    "[MENU_MORE]\r\n1=&Mehr\r\n"
    "[CMD_DEEP]\r\n1=&Tief\r\n";

// The host writes this into IDC_USER_EDIT after the first switch. Both expected maps carry it,
// because a text that is no code must survive every switch untouched.
const wchar_t kHostPath[] = L"C:\\Users\\someone";

// Everything of a control but its text.
struct ControlState
{
    // Taken from GetDlgCtrlID; ControlTexts keys its map by the same value.
    int id;
    std::wstring className;
    // Read with GetWindowLongW(GWL_STYLE), so a switch that adds or drops any style bit breaks
    // equality.
    LONG style;
    // The BM_GETCHECK result for "Button" windows and 0 for every other class, so the host's
    // BST_CHECKED on IDC_RECURSIVE is part of the snapshot.
    LRESULT checked;
    // Compares all four fields, so EXPECT_EQ on two vectors also checks that the enumeration order
    // is unchanged.
    bool operator==(const ControlState& o) const
    {
        return id == o.id && className == o.className && style == o.style && checked == o.checked;
    }
};

std::wstring ClassOf(HWND hWnd)
{
    // Zero-filled, so a failed GetClassNameW yields an empty class name instead of garbage.
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

std::wstring TextOf(HWND hWnd)
{
    CString text;
    CWnd::FromHandle(hWnd)->GetWindowText(text);
    return text.GetString();
}

// The EnumChildWindows callback: the LPARAM carries the vector, and returning TRUE keeps the
// enumeration going to the last window.
BOOL CALLBACK Collect(HWND child, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
    return TRUE;
}

// EnumChildWindows visits every descendant, not only direct children, in its own order; Controls
// and ControlTexts both depend on that order.
std::vector<HWND> Children(HWND dialog)
{
    std::vector<HWND> children;
    ::EnumChildWindows(dialog, Collect, reinterpret_cast<LPARAM>(&children));
    return children;
}

std::vector<ControlState> Controls(HWND dialog)
{
    std::vector<ControlState> states;
    for (HWND child : Children(dialog)) {
        std::wstring cls = ClassOf(child);
        LRESULT checked = cls == L"Button" ? ::SendMessageW(child, BM_GETCHECK, 0, 0) : 0;
        states.push_back({::GetDlgCtrlID(child), cls, ::GetWindowLongW(child, GWL_STYLE), checked});
    }
    return states;
}

// Keyed by control id, so two children with the same id would leave only the text of the later
// one.
std::map<int, std::wstring> ControlTexts(HWND dialog)
{
    std::map<int, std::wstring> texts;
    for (HWND child : Children(dialog))
        texts[::GetDlgCtrlID(child)] = TextOf(child);
    return texts;
}

// One menu item: where it is and everything of it but its text.
struct ItemState
{
    std::wstring path;   // positions from the bar down, "1.2.0"
    UINT id;
    // Compared as a handle, so a switch that replaced a popup instead of renaming it would fail
    // the states check.
    HMENU subMenu;
    UINT type;
    UINT state;
    bool operator==(const ItemState& o) const
    {
        return path == o.path && id == o.id && subMenu == o.subMenu && type == o.type && state == o.state;
    }
};

// Walks depth-first and records an item before the items of its submenu, e.g. "1.2" and then
// "1.2.0". A failing ASSERT_TRUE returns only from this call, so the walk of that menu stops
// there.
void WalkMenu(HMENU menu, const std::wstring& path, std::vector<ItemState>& states,
              std::map<std::wstring, std::wstring>& texts)
{
    int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU;
        ASSERT_TRUE(::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info));
        std::wstring at = path.empty() ? std::to_wstring(i) : path + L"." + std::to_wstring(i);
        states.push_back({at, info.wID, info.hSubMenu, info.fType, info.fState});
        CString text;
        // Fetched by position; a separator gives an empty string, which is why "0.1" expects L"".
        CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        texts[at] = text.GetString();
        if (info.hSubMenu != nullptr)
            WalkMenu(info.hSubMenu, at, states, texts);
    }
}

struct MenuView
{
    std::vector<ItemState> states;
    std::map<std::wstring, std::wstring> texts;
};

MenuView ViewOf(HMENU menu)
{
    MenuView view;
    WalkMenu(menu, L"", view.states, view.texts);
    return view;
}

// IDC_STATUS shows "READY" because STATUS's English text is that code, and a switch translates
// from STATUS once rather than translating the result again. IDC_PLAIN is no code and keeps its
// text.
const std::map<int, std::wstring> kEnglishControls = {
    {IDC_USER_LABEL, L"User:"}, {IDC_USER_EDIT, kHostPath}, {IDC_OPTIONS, L"Options"},
    {IDC_RECURSIVE, L"Include &subfolders"}, {IDC_FAST, L"&Fast"}, {IDC_STATUS, L"READY"},
    {IDC_PLAIN, L"plain words"}, {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}};
const std::map<int, std::wstring> kGermanControls = {
    {IDC_USER_LABEL, L"Benutzer:"}, {IDC_USER_EDIT, kHostPath}, {IDC_OPTIONS, L"Optionen"},
    {IDC_RECURSIVE, L"&Unterordner einbeziehen"}, {IDC_FAST, L"&Schnell"}, {IDC_STATUS, L"Status: bereit"},
    {IDC_PLAIN, L"plain words"}, {IDOK, L"OK"}, {IDCANCEL, L"Abbrechen"}};
// The tab parts ("\tCtrl+O", "\tAlt+F4") stay after a translated text. Where the German text
// brings its own tab part (CMD_COPY), it replaces "\tCtrl+C" rather than being added to it.
const std::map<std::wstring, std::wstring> kEnglishMenu = {
    {L"0", L"&File"}, {L"0.0", L"&Open...\tCtrl+O"}, {L"0.1", L""}, {L"0.2", L"E&xit\tAlt+F4"},
    {L"1", L"&Edit"}, {L"1.0", L"&Copy\tCtrl+C"}, {L"1.1", L"&Paste"}, {L"1.2", L"&More"},
    {L"1.2.0", L"&Deep"}};
const std::map<std::wstring, std::wstring> kGermanMenu = {
    {L"0", L"&Datei"}, {L"0.0", L"&Laden...\tCtrl+O"}, {L"0.1", L""}, {L"0.2", L"&Beenden\tAlt+F4"},
    {L"1", L"&Bearbeiten"}, {L"1.0", L"&Kopieren\tStrg+C"}, {L"1.1", L"&Einfuegen"}, {L"1.2", L"&Mehr"},
    {L"1.2.0", L"&Tief"}};

class LanguageSwitch : public testing::Test
{
protected:
    // Writes both language files into a fresh "lang" folder, loads them as the process-wide
    // dictionary, and only then creates the dialog, so every test starts from loaded texts.
    void SetUp() override
    {
        CString lang = scratch.File(L"lang");
        ASSERT_TRUE(::CreateDirectoryW(lang, nullptr));
        WriteFile(lang + L"\\English.ini", LanguageFile(kEnglish, kEnglishTexts));
        WriteFile(lang + L"\\German.ini", LanguageFile(kGerman, kGermanTexts));
        // Set up with no answers; Finish must report no box, otherwise loading showed a message.
        BoxAnswers boxes;
        // 0 is the success result; the other tests show -1 for a folder without files and -2 for a
        // file without texts.
        ASSERT_EQ(0, LoadDictionarys(lang));
        ASSERT_TRUE(boxes.Finish().empty());
        // Modeless, with no owner, built from the dialog resource in the test module; its menu
        // comes with it and is fetched next.
        dialog = ::CreateDialogParamW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SWITCH_HOST), nullptr,
                                      &LanguageSwitch::Proc, 0);
        ASSERT_NE(nullptr, dialog);
        menu = ::GetMenu(dialog);
        ASSERT_NE(nullptr, menu);
    }
    void TearDown() override
    {
        if (dialog != nullptr)
            ::DestroyWindow(dialog);   // and its menu
    }
    // TRUE for WM_INITDIALOG and FALSE for every other message, which leaves all other handling to
    // the default dialog procedure.
    static INT_PTR CALLBACK Proc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }
    // CREATE_ALWAYS truncates an existing file. A failing ASSERT_NE returns only from this helper,
    // and the number of bytes written is not checked.
    static void WriteFile(const CString& path, const std::string& bytes)
    {
        HANDLE h = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h);
        DWORD written = 0;
        ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        ::CloseHandle(h);
    }
    // Translates the window tree and then the menu. Each call returns 1 on success in these tests,
    // so callers expect 2 in total.
    int Switch(unsigned long mainId)
    {
        int windows = RetranslateWnd(CWnd::FromHandle(dialog), mainId, 0);
        int items = RetranslateMenu(CMenu::FromHandle(menu), mainId, 0);
        return windows + items;
    }

    TempFolder scratch;
    HWND dialog = nullptr;
    HMENU menu = nullptr;
};

TEST_F(LanguageSwitch, EnglishThenGermanThenEnglishChangesOnlyTheTexts)
{
    // The first switch goes from the resource's codes to English, before the host has changed
    // anything.
    ASSERT_EQ(2, Switch(kEnglish));
    // What the host sets itself after the first translation: a path, a check, a state.
    ::SetDlgItemTextW(dialog, IDC_USER_EDIT, kHostPath);
    ::CheckDlgButton(dialog, IDC_RECURSIVE, BST_CHECKED);
    ::CheckMenuItem(menu, ID_CMD_OPEN, MF_BYCOMMAND | MF_CHECKED);
    ::EnableMenuItem(menu, ID_CMD_EXIT, MF_BYCOMMAND | MF_GRAYED);
    // The snapshots are taken after the host's own changes; every later switch must reproduce them
    // exactly.
    const std::vector<ControlState> controls = Controls(dialog);
    const std::vector<ItemState> items = ViewOf(menu).states;
    ASSERT_EQ(9u, controls.size());
    ASSERT_EQ(9u, items.size());
    EXPECT_EQ(kEnglishControls, ControlTexts(dialog));
    EXPECT_EQ(kEnglishMenu, ViewOf(menu).texts);

    // Going through German and English twice checks that returning to a language restores its
    // texts and that repeated switches pile up no change.
    for (unsigned long language : {kGerman, kEnglish, kGerman, kEnglish}) {
        SCOPED_TRACE(language == kGerman ? "German" : "English");
        ASSERT_EQ(2, Switch(language));
        EXPECT_EQ(language == kGerman ? kGermanControls : kEnglishControls, ControlTexts(dialog));
        MenuView view = ViewOf(menu);
        EXPECT_EQ(language == kGerman ? kGermanMenu : kEnglishMenu, view.texts);
        EXPECT_EQ(controls, Controls(dialog)) << "a control changed beyond its text";
        EXPECT_EQ(items, view.states) << "a menu item changed beyond its text";
        EXPECT_STREQ(L"DLG_TITLE", TextOf(dialog).c_str()) << "the dialog's own caption is the host's";
    }
    // OPEN and EXIT were set by the host above. COPY's check and PASTE's gray are not set here, so
    // they come from the menu resource, and they also survive four switches.
    EXPECT_TRUE(::GetMenuState(menu, ID_CMD_OPEN, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(menu, ID_CMD_EXIT, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(menu, ID_CMD_COPY, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(menu, ID_CMD_PASTE, MF_BYCOMMAND) & MF_GRAYED);
}

// A tree translated with the plain TranslateWnd and TranslateMenu switches too; a text the
// host set to a code of its own since is looked up as it stands.
TEST_F(LanguageSwitch, SwitchesWhatTranslateWndAndTranslateMenuTranslated)
{
    // The plain calls, rather than the retranslating ones, do the first translation here.
    ASSERT_EQ(1, TranslateWnd(CWnd::FromHandle(dialog), kEnglish, 0));
    ASSERT_EQ(1, TranslateMenu(CMenu::FromHandle(menu), kEnglish, 0));
    EXPECT_EQ(L"User:", TextOf(::GetDlgItem(dialog, IDC_USER_LABEL)));
    // The item holds "CMD_OPEN\tCtrl+O" and no code matches that whole text, so it stays. The
    // later switch still turns it into "&Laden...\tCtrl+O".
    EXPECT_EQ(L"CMD_OPEN\tCtrl+O", ViewOf(menu).texts[L"0.0"]) << "TranslateMenu looks the whole text up";
    ::SetDlgItemTextW(dialog, IDC_PLAIN, L"READY");

    // Switching must also start from the codes that TranslateWnd and TranslateMenu replaced.
    ASSERT_EQ(2, Switch(kGerman));
    std::map<int, std::wstring> german = kGermanControls;
    // In this test the host never wrote into the edit, so it keeps the resource's empty text.
    german[IDC_USER_EDIT] = L"";
    // The host's "READY", set after the first translation, is looked up as it stands and gives
    // READY's German text.
    german[IDC_PLAIN] = L"Bereit";
    EXPECT_EQ(german, ControlTexts(dialog));
    EXPECT_EQ(kGermanMenu, ViewOf(menu).texts);
}

TEST_F(LanguageSwitch, NullAndEmptyTargetsAreRefused)
{
    // A null target and an MFC object without a handle both return 0 for windows and for menus
    // alike.
    EXPECT_EQ(0, RetranslateWnd(nullptr, kGerman, 0));
    EXPECT_EQ(0, RetranslateMenu(nullptr, kGerman, 0));
    CWnd noWindow;
    EXPECT_EQ(0, RetranslateWnd(&noWindow, kGerman, 0));
    CMenu noMenu;
    EXPECT_EQ(0, RetranslateMenu(&noMenu, kGerman, 0));
}

}  // namespace
