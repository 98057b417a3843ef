// SPDX-License-Identifier: MIT
// Dialog data exchange on a real (hidden, modeless) dialog: each DDX_ both ways, the DDV_
// checks and their failure path, UpdateData's answers. Boxes that a failed check shows
// are answered by a script thread.
#include "DialogScript.h"
#include "SampleDialogs.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cfloat>
#include <climits>
#include <functional>
#include <string>

namespace {

void InitControls()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES |
                                                       ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES |
                                                       ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
}

// A dialog whose DoDataExchange is whatever the test gives it.
class CExchangeDlg : public CDialog
{
public:
    std::function<void(CDataExchange*)> exchange;

protected:
    // Runs the test's exchange function when it is set; with none set, UpdateData exchanges
    // nothing and the dialog can still be created and destroyed.
    void DoDataExchange(CDataExchange* pDX) override
    {
        if (exchange)
            exchange(pDX);
    }
    BOOL OnInitDialog() override { return TRUE; }   // no exchange before the test's
};

// Each test gets a new modeless dialog built from IDD_EXCHANGE in SetUp and destroyed in TearDown,
// so control contents from one test never reach another.
class DataExchangeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Registers the common-control classes before Create, so the template's list view,
        // trackbar, date and other controls can be built.
        InitControls();
        // ASSERT in SetUp ends the test here if the template cannot be created, so no test body
        // runs against a dialog without a window.
        ASSERT_TRUE(dialog.Create(IDD_EXCHANGE));
    }
    void TearDown() override { dialog.DestroyWindow(); }

    // Gives the raw window handle so tests can send Win32 messages such as EM_GETSEL and
    // EM_GETLIMITTEXT directly to a control.
    HWND Item(int nID) { return ::GetDlgItem(dialog.m_hWnd, nID); }
    CString Text(int nID)
    {
        CString text;
        dialog.GetDlgItemText(nID, text);
        return text;
    }
    // UpdateData(TRUE) with a script that answers (and records) any message box.
    BOOL SaveAnsweringBoxes(CString* pMessage = nullptr)
    {
        // The message is written only by the script thread, and read only after that thread has
        // been joined at the end of the inner scope.
        CString message;
        BOOL ok;
        // Lets the script stop looking for a box once UpdateData has returned; without it a
        // passing save would still wait out 500 polls of 20 ms, about 10 s.
        std::atomic<bool> done{false};
        {
            DialogScript script([&](DialogScript& s) {
                HWND hBox = nullptr;
                // Short 20 ms waits let the loop check done between them, while 500 of them still
                // give a slow box about 10 s to appear.
                for (int i = 0; i < 500 && hBox == nullptr && !done; ++i)
                    hBox = s.WaitForMessageBox(20);
                if (hBox != nullptr) {
                    // The text is read before the box is answered, because the box is gone once OK
                    // has been handled.
                    message = DialogScript::MessageBoxText(hBox);
                    ::PostMessageW(hBox, WM_COMMAND, IDOK, 0);
                    // The script waits for the box to close, so the cleanup loop that runs after
                    // the script does not find it still open and cancel it a second time.
                    DialogScript::WaitForClose(hBox);
                }
            });
            // UpdateData runs on this UI thread; a failed check shows its box here, and the box's
            // modal loop blocks this call until the script posts OK.
            ok = dialog.UpdateData(TRUE);
            // Set before the scope closes, so the script's join at the closing brace ends quickly
            // when no box was shown.
            done = true;
        }
        // The script object has been destroyed here and its thread joined, so reading message no
        // longer races with the thread.
        if (pMessage)
            *pMessage = message;
        return ok;
    }

    CExchangeDlg dialog;
};

TEST_F(DataExchangeTest, TextOfEveryMemberTypeGoesBothWays)
{
    // The accented character checks that non-ASCII text survives the round trip through the edit
    // control.
    CString s = L"h\u00e9llo";
    int i = INT_MIN;
    UINT u = UINT_MAX;
    long l = LONG_MAX;
    // 4000000000 fits a DWORD but not a long, so this member's text differs from the long's
    // 2147483647 above it.
    DWORD d = 4000000000u;
    double f = 0.1;
    // One edit control serves all six member types in turn; which chooses the DDX_Text overload
    // that each UpdateData call runs.
    int which = 0;
    dialog.exchange = [&](CDataExchange* pDX) {
        switch (which) {
        case 0: DDX_Text(pDX, IDC_EX_TEXT, s); break;
        case 1: DDX_Text(pDX, IDC_EX_TEXT, i); break;
        case 2: DDX_Text(pDX, IDC_EX_TEXT, u); break;
        case 3: DDX_Text(pDX, IDC_EX_TEXT, l); break;
        case 4: DDX_Text(pDX, IDC_EX_TEXT, d); break;
        case 5: DDX_Text(pDX, IDC_EX_TEXT, f); break;
        }
    };
    // What each overload writes; for example the double 0.1 is shown as 0.1 and not as a longer
    // decimal expansion.
    const wchar_t* written[] = {L"h\u00e9llo", L"-2147483648", L"4294967295", L"2147483647", L"4000000000", L"0.1"};
    // A CString keeps its spaces as typed, while the int case " -17 " expects the spaces around a
    // number to be accepted when read back.
    const wchar_t* typed[] = {L"  spaces kept  ", L" -17 ", L"17", L"-5", L"0", L"-2.5e3"};
    // Each pass writes one member, checks the text, then types a new value and reads it back into
    // that same member only.
    for (which = 0; which < 6; ++which) {
        SCOPED_TRACE(which);
        ASSERT_TRUE(dialog.UpdateData(FALSE));
        EXPECT_EQ(written[which], Text(IDC_EX_TEXT));
        dialog.SetDlgItemText(IDC_EX_TEXT, typed[which]);
        ASSERT_TRUE(dialog.UpdateData(TRUE));
    }
    EXPECT_EQ(L"  spaces kept  ", s);
    EXPECT_EQ(-17, i);
    EXPECT_EQ(17u, u);
    EXPECT_EQ(-5L, l);
    EXPECT_EQ(0u, d);
    EXPECT_DOUBLE_EQ(-2500.0, f);
}

TEST_F(DataExchangeTest, ABadNumberFailsWithTheTypesMessageAndLeavesTheMember)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        int type;   // 0 int, 1 UINT, 2 double
        const wchar_t* message;
    };
    const Case cases[] = {
        {"letters in an int", L"12a", 0, L"Enter an integer."},
        {"an int past its range", L"2147483648", 0, L"Enter an integer."},
        {"a negative UINT", L"-1", 1, L"Enter a positive integer."},
        {"a comma in a double", L"1,5", 2, L"Enter a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int i = 7;
        UINT u = 7;
        double f = 7;
        int check = 0;
        dialog.exchange = [&](CDataExchange* pDX) {
            // A check box is exchanged first, to show that a failure after a successful exchange
            // still makes UpdateData return FALSE.
            DDX_Check(pDX, IDC_EX_CHECK, check);   // a control before the failing one
            if (c.type == 0)
                DDX_Text(pDX, IDC_EX_TEXT, i);
            else if (c.type == 1)
                DDX_Text(pDX, IDC_EX_TEXT, u);
            else
                DDX_Text(pDX, IDC_EX_TEXT, f);
        };
        // The typed text is set directly, so each case's input reaches DDX_Text unchanged;
        // 2147483648 is INT_MAX plus one.
        dialog.SetDlgItemText(IDC_EX_TEXT, c.typed);
        CString message;
        // Expects FALSE together with a box whose text depends only on the member type, and
        // expects all three members to keep their value 7.
        EXPECT_FALSE(SaveAnsweringBoxes(&message));
        EXPECT_EQ(c.message, message);
        EXPECT_EQ(7, i);
        EXPECT_EQ(7u, u);
        EXPECT_EQ(7.0, f);
    }
}

TEST_F(DataExchangeTest, RangeChecksFailOutsideAndPassOnTheBounds)
{
    int value = 0;
    double real = 0;
    DWORD dw = 0;
    int which = 0;
    // which picks a DDX_Text and DDV_ pair; the range check tests the value that DDX_Text has just
    // read from the edit.
    dialog.exchange = [&](CDataExchange* pDX) {
        if (which == 0) {
            DDX_Text(pDX, IDC_EX_TEXT, value);
            DDV_MinMaxInt(pDX, value, -10, 10);
        } else if (which == 1) {
            DDX_Text(pDX, IDC_EX_TEXT, real);
            DDV_MinMaxDouble(pDX, real, 0.5, 1.5);
        } else {
            DDX_Text(pDX, IDC_EX_TEXT, dw);
            DDV_MinMaxDWord(pDX, dw, 1, 4000000000u);
        }
    };
    struct Case
    {
        int which;
        const wchar_t* typed;
        bool ok;
        const wchar_t* message;
    };
    // The bounds themselves pass and values just past them fail, for example 1.5000001 against a
    // maximum of 1.5; the DWORD case accepts 4000000000, which is above LONG_MAX.
    const Case cases[] = {
        {0, L"-10", true, L""},
        {0, L"10", true, L""},
        {0, L"11", false, L"Enter an integer between -10 and 10."},
        {0, L"-11", false, L"Enter an integer between -10 and 10."},
        {1, L"1.5", true, L""},
        {1, L"1.5000001", false, L"Enter a number between 0.5 and 1.5."},
        {2, L"4000000000", true, L""},
        {2, L"0", false, L"Enter an integer between 1 and 4000000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.which << " " << std::wstring(c.typed).c_str());
        which = c.which;
        dialog.SetDlgItemText(IDC_EX_TEXT, c.typed);
        CString message;
        // The BOOL result is turned into a bool so it can be compared with c.ok; a passing case
        // expects an empty message because no box appears.
        EXPECT_EQ(c.ok, SaveAnsweringBoxes(&message) != FALSE);
        EXPECT_EQ(c.message, message);
    }
}

TEST_F(DataExchangeTest, AFailedCheckPutsTheFocusBackOnItsControlWithTheTextSelected)
{
    dialog.ShowWindow(SW_SHOW);
    int check = 1, value = 0;
    // The check box comes after the range check, so its value shows whether the exchange went on
    // after the failure.
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_EX_TEXT, value);
        DDV_MinMaxInt(pDX, value, 0, 5);
        DDX_Check(pDX, IDC_EX_CHECK, check);
    };
    dialog.SetDlgItemText(IDC_EX_TEXT, L"123");
    ::SetFocus(Item(IDC_EX_CHECK));
    EXPECT_FALSE(SaveAnsweringBoxes());
    EXPECT_EQ(Item(IDC_EX_TEXT), ::GetFocus());
    DWORD start = 0, end = 0;
    ::SendMessageW(Item(IDC_EX_TEXT), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(3u, end);
    EXPECT_EQ(1, check) << "the exchange stopped at the failed check";
}

TEST_F(DataExchangeTest, MaxCharsLimitsTheEditWhenLoadingAndChecksWhenSaving)
{
    CString name = L"abc";
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_EX_TEXT, name);
        // The test expects DDV_MaxChars to set the edit's limit to 4 when data is loaded, and to
        // reject longer text when it is saved.
        DDV_MaxChars(pDX, name, 4);
    };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(4, static_cast<int>(::SendMessageW(Item(IDC_EX_TEXT), EM_GETLIMITTEXT, 0, 0)));
    dialog.SetDlgItemText(IDC_EX_TEXT, L"abcde");   // a program may set more than a user may type
    CString message;
    EXPECT_FALSE(SaveAnsweringBoxes(&message));
    EXPECT_EQ(L"Enter no more than 4 characters.", message);
    // Exactly 4 characters is on the limit and is accepted.
    dialog.SetDlgItemText(IDC_EX_TEXT, L"abcd");
    EXPECT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(L"abcd", name);
}

TEST_F(DataExchangeTest, ChecksRadioGroupsAndSelectionsGoBothWays)
{
    CComboBox* pCombo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_EX_COMBO));
    CComboBox* pDrop = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_EX_DROPDOWN));
    CListBox* pList = static_cast<CListBox*>(dialog.GetDlgItem(IDC_EX_LISTBOX));
    for (const wchar_t* t : {L"Apple", L"Banana", L"Cherry"}) {
        pCombo->AddString(t);
        pDrop->AddString(t);
        pList->AddString(t);
    }
    CSliderCtrl* pSlider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(IDC_EX_SLIDER));
    // With a range of 0 to 50, the later SetPos(99) ends at 50, and that is the value read back.
    pSlider->SetRange(0, 50);

    // radio = 2 selects the third button of the group; BST_INDETERMINATE is loaded and expected to
    // show on the check box.
    int check = BST_INDETERMINATE, radio = 2, cbIndex = 1, lbIndex = 2, slider = 33;
    // Durian is not in the drop-down's list, and "ch" and "b" are prefixes used later for the
    // string-selection part.
    CString cbString = L"ch", dropString = L"Durian", lbString = L"b";
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_Check(pDX, IDC_EX_CHECK, check);
        DDX_Radio(pDX, IDC_EX_RADIO1, radio);
        DDX_CBIndex(pDX, IDC_EX_COMBO, cbIndex);
        DDX_CBString(pDX, IDC_EX_DROPDOWN, dropString);
        DDX_LBIndex(pDX, IDC_EX_LISTBOX, lbIndex);
        DDX_Slider(pDX, IDC_EX_SLIDER, slider);
    };
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(BST_INDETERMINATE, static_cast<int>(dialog.IsDlgButtonChecked(IDC_EX_CHECK)));
    EXPECT_EQ(IDC_EX_RADIO3, dialog.GetCheckedRadioButton(IDC_EX_RADIO1, IDC_EX_RADIO3));
    EXPECT_EQ(1, pCombo->GetCurSel());
    // Loading a text that is not in the list leaves the drop-down with no selection but with that
    // text shown.
    EXPECT_EQ(-1, pDrop->GetCurSel());
    EXPECT_EQ(L"Durian", Text(IDC_EX_DROPDOWN)) << "a drop-down shows a text it does not list";
    EXPECT_EQ(2, pList->GetCurSel());
    EXPECT_EQ(33, pSlider->GetPos());

    // A user's choices, read back.
    dialog.CheckDlgButton(IDC_EX_CHECK, BST_UNCHECKED);
    dialog.CheckRadioButton(IDC_EX_RADIO1, IDC_EX_RADIO3, IDC_EX_RADIO1);
    dialog.CheckDlgButton(IDC_EX_AFTER_RADIOS, BST_CHECKED);   // another group: not counted
    // Clearing the combo's selection is expected to read back as index -1.
    pCombo->SetCurSel(-1);
    pDrop->SetCurSel(0);
    pList->SetCurSel(0);
    pSlider->SetPos(99);   // kept in range by the control
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(BST_UNCHECKED, check);
    EXPECT_EQ(0, radio);
    EXPECT_EQ(-1, cbIndex);
    EXPECT_EQ(L"Apple", dropString);
    EXPECT_EQ(0, lbIndex);
    EXPECT_EQ(50, slider);

    // No radio checked gives -1; -1 loaded clears them all.
    dialog.CheckRadioButton(IDC_EX_RADIO1, IDC_EX_RADIO3, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(-1, radio);
    // Loading 1 first checks a button, so the following load of -1 has a checked button to clear.
    radio = 1;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    radio = -1;
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(0, dialog.GetCheckedRadioButton(IDC_EX_RADIO1, IDC_EX_RADIO3));

    // Strings select by prefix, case-insensitively; an unknown one selects nothing.
    dialog.exchange = [&](CDataExchange* pDX) {
        DDX_CBString(pDX, IDC_EX_COMBO, cbString);
        DDX_LBString(pDX, IDC_EX_LISTBOX, lbString);
    };
    // "ch" is expected to select Cherry at index 2, and "b" to select Banana at index 1.
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(2, pCombo->GetCurSel());
    EXPECT_EQ(1, pList->GetCurSel());
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(L"Cherry", cbString);
    EXPECT_EQ(L"Banana", lbString);
    // No entry starts with "zzz", so loading it clears the list's selection, and saving then gives
    // an empty string.
    lbString = L"zzz";
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(-1, pList->GetCurSel());
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(L"", lbString);
}

TEST_F(DataExchangeTest, AControlTheDialogLacksFailsUpdateDataWithoutABox)
{
    int value = 0;
    // 4242 is not a control of the dialog, so DDX_Text fails in both directions.
    dialog.exchange = [&](CDataExchange* pDX) { DDX_Text(pDX, 4242, value); };
    CString message;
    EXPECT_FALSE(SaveAnsweringBoxes(&message));
    // A missing control fails without any box, so the script finds nothing and the message stays
    // empty.
    EXPECT_EQ(L"", message);
    EXPECT_FALSE(dialog.UpdateData(FALSE));
}

}  // namespace
