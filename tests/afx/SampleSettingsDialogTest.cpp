// SPDX-License-Identifier: MIT
// A settings dialog written the usual way (members bound with DDX_, checked with DDV_),
// driven as a user would: typing, clicking, answering the range message.
#include "DialogScript.h"
#include "SampleDialogs.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

// The members hold the values: CDialog::OnInitDialog copies them into the controls, and OK copies
// them back through the DDV checks; Cancel leaves them as they were.
class CSettingsDlg : public CDialog
{
public:
    CSettingsDlg() : CDialog(IDD_SAMPLE_SETTINGS) {}

    CString m_name = L"server";
    int m_port = 80;
    BOOL m_autoStart = FALSE;
    int m_mode = 1;     // 0 fast, 1 safe
    int m_level = 0;    // index in the drop-down list
    // Counts of EN_CHANGE from the name field and CBN_SELCHANGE from the level list.
    int m_nameChanges = 0;
    int m_levelChanges = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_SET_NAME, m_name);
        // Each DDV_ follows its DDX_. At init DDV_MaxChars limits the edit to 20 characters. On
        // OK, a failed check shows a message and the dialog stays open with focus on that field.
        DDV_MaxChars(pDX, m_name, 20);
        // Text that is not an integer fails here already, with "Enter an integer.", before the
        // range check runs.
        DDX_Text(pDX, IDC_SET_PORT, m_port);
        DDV_MinMaxInt(pDX, m_port, 1, 65535);
        DDX_Check(pDX, IDC_SET_AUTOSTART, m_autoStart);
        // The index of the checked button in the group that starts at IDC_SET_MODE_FAST: 0 is
        // fast, 1 is safe.
        DDX_Radio(pDX, IDC_SET_MODE_FAST, m_mode);
        DDX_CBIndex(pDX, IDC_SET_LEVEL, m_level);
    }

    BOOL OnInitDialog() override
    {
        // The strings must be added before CDialog::OnInitDialog, whose exchange selects index
        // m_level; an empty list would have no item to select.
        CComboBox* pLevel = static_cast<CComboBox*>(GetDlgItem(IDC_SET_LEVEL));
        pLevel->AddString(L"Low");
        pLevel->AddString(L"Medium");
        pLevel->AddString(L"High");
        CDialog::OnInitDialog();   // fills the controls from the members
        return TRUE;
    }

    void OnNameChange() { ++m_nameChanges; }
    void OnLevelChange() { ++m_levelChanges; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_EN_CHANGE(IDC_SET_NAME, OnNameChange)
    ON_CBN_SELCHANGE(IDC_SET_LEVEL, OnLevelChange)
END_MESSAGE_MAP()

TEST(SampleSettingsDialog, ABadPortShowsTheRangeMessageAndKeepsTheDialogThenOkSavesEverything)
{
    CSettingsDlg dialog;
    CString message, focusClass;
    bool openAfterMessage = false, portFocused = false;
    DWORD selection = 0;
    DialogScript script([&](DialogScript& s) {
        HWND hDlg = s.WaitForWindow(L"Settings");
        ASSERT_NE(nullptr, hDlg);
        // What OnInitDialog put in from the members.
        wchar_t text[64];
        ::GetDlgItemTextW(hDlg, IDC_SET_PORT, text, 64);
        // The port shows the member's 80, and m_mode of 1 checks the second radio button.
        EXPECT_STREQ(L"80", text);
        EXPECT_EQ(static_cast<UINT>(BST_CHECKED), ::IsDlgButtonChecked(hDlg, IDC_SET_MODE_SAFE));

        s.Type(::GetDlgItem(hDlg, IDC_SET_NAME), L"backup host");
        // 70000 is above 65535, so OK must fail on the port's range check.
        s.Type(::GetDlgItem(hDlg, IDC_SET_PORT), L"70000");
        s.Click(::GetDlgItem(hDlg, IDC_SET_AUTOSTART));
        s.Click(::GetDlgItem(hDlg, IDC_SET_MODE_FAST));
        HWND hLevel = ::GetDlgItem(hDlg, IDC_SET_LEVEL);
        // Each Down key changes the selection once, which makes m_levelChanges 2 and leaves index
        // 2.
        s.PressKey(hLevel, VK_DOWN);   // Low -> Medium
        s.PressKey(hLevel, VK_DOWN);   // Medium -> High
        s.Click(::GetDlgItem(hDlg, IDOK));

        HWND hBox = s.WaitForMessageBox();
        ASSERT_NE(nullptr, hBox);
        message = DialogScript::MessageBoxText(hBox);
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        DialogScript::WaitForClose(hBox);
        // After the box closes, focus returns to the port field, so the script waits for that
        // before taking its readings.
        DialogScript::WaitUntil([&] { return s.Focus() == ::GetDlgItem(hDlg, IDC_SET_PORT); }, 3000);
        openAfterMessage = ::IsWindowVisible(hDlg) != FALSE;
        portFocused = s.Focus() == ::GetDlgItem(hDlg, IDC_SET_PORT);
        // EM_GETSEL packs the start in the low word and the end in the high word; all five
        // characters of "70000" selected gives MAKELONG(0, 5).
        selection = static_cast<DWORD>(::SendDlgItemMessageW(hDlg, IDC_SET_PORT, EM_GETSEL, 0, 0));

        // The test expects the spaces around 8080 to be accepted when the number is read.
        s.Type(::GetDlgItem(hDlg, IDC_SET_PORT), L" 8080 ");
        s.Click(::GetDlgItem(hDlg, IDOK));
        DialogScript::WaitForClose(hDlg);
    });
    INT_PTR result = dialog.DoModal();

    EXPECT_EQ(L"Enter an integer between 1 and 65535.", message);
    EXPECT_TRUE(openAfterMessage);
    EXPECT_TRUE(portFocused);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(0, 5)), selection) << "the bad number is selected for retyping";
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"backup host", dialog.m_name);
    EXPECT_EQ(8080, dialog.m_port);
    EXPECT_EQ(BST_CHECKED, dialog.m_autoStart);
    EXPECT_EQ(0, dialog.m_mode);
    EXPECT_EQ(2, dialog.m_level);
    EXPECT_GT(dialog.m_nameChanges, 0);
    EXPECT_EQ(2, dialog.m_levelChanges);
}

TEST(SampleSettingsDialog, TextThatIsNoNumberShowsTheIntegerMessage)
{
    CSettingsDlg dialog;
    CString message;
    DialogScript script([&](DialogScript& s) {
        HWND hDlg = s.WaitForWindow(L"Settings");
        ASSERT_NE(nullptr, hDlg);
        // "80a" is not an integer, so the message is the integer one rather than the range one.
        s.Type(::GetDlgItem(hDlg, IDC_SET_PORT), L"80a");
        s.Click(::GetDlgItem(hDlg, IDOK));
        HWND hBox = s.WaitForMessageBox();
        ASSERT_NE(nullptr, hBox);
        message = DialogScript::MessageBoxText(hBox);
        ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        DialogScript::WaitForClose(hBox);
        s.Click(::GetDlgItem(hDlg, IDCANCEL));
        DialogScript::WaitForClose(hDlg);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ(L"Enter an integer.", message);
    // Cancel runs no saving exchange, so m_port keeps its 80.
    EXPECT_EQ(80, dialog.m_port) << "Cancel keeps the members";
}

TEST(SampleSettingsDialog, ANameOverTheLimitCannotBeTyped)
{
    CSettingsDlg dialog;
    int typed = -1;
    DialogScript script([&](DialogScript& s) {
        HWND hDlg = s.WaitForWindow(L"Settings");
        ASSERT_NE(nullptr, hDlg);
        HWND hName = ::GetDlgItem(hDlg, IDC_SET_NAME);
        ::PostMessageW(hName, EM_SETSEL, 0, -1);
        // All of "server" was selected, so the posted characters replace it. Of the 30 characters
        // posted, the limit set at init lets only 20 in.
        for (int i = 0; i < 30; ++i)
            ::PostMessageW(hName, WM_CHAR, L'x', 1);
        DialogScript::WaitUntil([&] { return ::GetWindowTextLengthW(hName) >= 20; }, 5000);
        ::Sleep(200);
        // The pause lets the remaining posted characters be handled, so the length is measured
        // after all 30 have arrived.
        typed = ::GetWindowTextLengthW(hName);
        s.Click(::GetDlgItem(hDlg, IDOK));
        DialogScript::WaitForClose(hDlg);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(20, typed) << "DDV_MaxChars limits the edit control when the dialog opens";
    EXPECT_EQ(CString(L'x', 20), dialog.m_name);
}

}  // namespace
