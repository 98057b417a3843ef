// SPDX-License-Identifier: MIT
// The control classes on the controls of a real dialog: each family's members do what
// their names say, GetDlgItem gives a wrapper of the control's class, and item data keeps
// its full width (a pointer in a 64-bit program).
#include "DialogScript.h"
#include "SampleDialogs.h"
#include "TestApp.h"
#include "TestResources.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <atomic>

namespace {

// Registers the common control classes for the list, tree, tab, date, progress, slider and spin
// controls before a dialog holding them is created.
void InitControls()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES |
                                                       ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES |
                                                       ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
}

// Data that only fits in a 64-bit item: both halves set.
const DWORD_PTR kWideData = sizeof(DWORD_PTR) > 4 ? static_cast<DWORD_PTR>(0x8765432112345678ull) : 0x87654321u;

// Every test gets a newly created IDD_EXCHANGE dialog, destroyed afterward, so changes to its
// controls do not carry over.
class ControlWrappersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        InitControls();
        ASSERT_TRUE(dialog.Create(IDD_EXCHANGE));
    }
    void TearDown() override { dialog.DestroyWindow(); }
    CDialog dialog;
};

TEST_F(ControlWrappersTest, GetDlgItemGivesAWrapperOfTheControlsClass)
{
    struct Case
    {
        int nID;
        CRuntimeClass* pClass;
    };
    const Case cases[] = {
        {IDC_EX_TEXT, RUNTIME_CLASS(CEdit)},         {IDC_EX_CHECK, RUNTIME_CLASS(CButton)},
        {IDC_EX_COMBO, RUNTIME_CLASS(CComboBox)},    {IDC_EX_LISTBOX, RUNTIME_CLASS(CListBox)},
        {IDC_EX_SLIDER, RUNTIME_CLASS(CSliderCtrl)}, {IDC_EX_TREE, RUNTIME_CLASS(CTreeCtrl)},
        {IDC_EX_TAB, RUNTIME_CLASS(CTabCtrl)},       {IDC_EX_SPIN, RUNTIME_CLASS(CSpinButtonCtrl)},
        {IDC_EX_DATE, RUNTIME_CLASS(CDateTimeCtrl)}, {IDC_EX_PROGRESS, RUNTIME_CLASS(CProgressCtrl)},
        {IDC_EX_LIST, RUNTIME_CLASS(CListCtrl)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pClass->m_lpszClassName);
        CWnd* pItem = dialog.GetDlgItem(c.nID);
        ASSERT_NE(nullptr, pItem);
        // The wrapper GetDlgItem returns must be of the expected class or one derived from it.
        EXPECT_TRUE(pItem->IsKindOf(c.pClass));
    }
    // A control bound to an object of ours gives that object.
    CEdit edit;
    // Subclassing binds the control to edit, so the lookup must return edit itself rather than
    // another wrapper.
    ASSERT_TRUE(edit.SubclassDlgItem(IDC_EX_MULTILINE, &dialog));
    EXPECT_EQ(&edit, dialog.GetDlgItem(IDC_EX_MULTILINE));
    // Unbinds the control before edit leaves scope.
    edit.UnsubclassWindow();
}

TEST_F(ControlWrappersTest, EditSelectionLinesLimitAndModifyFlag)
{
    CEdit* pEdit = static_cast<CEdit*>(dialog.GetDlgItem(IDC_EX_MULTILINE));
    pEdit->SetWindowText(L"first line\r\nsecond\r\n");
    // The text ends in a line break, so a third, empty line follows.
    EXPECT_EQ(3, pEdit->GetLineCount());
    EXPECT_EQ(L"first line", pEdit->GetLine(0));
    EXPECT_EQ(L"second", pEdit->GetLine(1));
    EXPECT_EQ(L"", pEdit->GetLine(2));
    // A line index past the end gives an empty string.
    EXPECT_EQ(L"", pEdit->GetLine(7));
    // Characters 6 to 9 are "line" in "first line"; the end, 10, is exclusive.
    pEdit->SetSel(6, 10);
    int start = 0, end = 0;
    pEdit->GetSel(start, end);
    EXPECT_EQ(6, start);
    EXPECT_EQ(10, end);
    // ReplaceSel swaps "line" for "row".
    pEdit->ReplaceSel(L"row");
    EXPECT_EQ(L"first row", pEdit->GetLine(0));
    pEdit->SetModify(FALSE);
    EXPECT_FALSE(pEdit->GetModify());
    pEdit->SetLimitText(12);
    EXPECT_EQ(12u, pEdit->GetLimitText());

    // A line longer than any fixed buffer comes back whole.
    CString longLine(L'w', 5000);
    // 0 removes the 12-character limit, so the 5000-character text fits.
    pEdit->SetLimitText(0);
    pEdit->SetWindowText(longLine);
    EXPECT_EQ(longLine, pEdit->GetLine(0));
}

TEST_F(ControlWrappersTest, ListAndComboBoxesKeepTextsAndFullWidthItemData)
{
    CListBox* pList = static_cast<CListBox*>(dialog.GetDlgItem(IDC_EX_LISTBOX));
    CComboBox* pCombo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_EX_DROPDOWN));
    CString longText(L'q', 3000);
    EXPECT_EQ(0, pList->AddString(L"alpha"));
    // The list appends: "alpha" at 0, the long text at 1.
    EXPECT_EQ(1, pList->AddString(longText));
    // Inserting at 0 moves both down, so "alpha" is at 1 and the long text at 2.
    EXPECT_EQ(0, pList->InsertString(0, L"zero"));
    EXPECT_EQ(3, pList->GetCount());
    CString text;
    pList->GetText(2, text);
    EXPECT_EQ(longText, text);
    // Index 9 does not exist; the text comes back empty.
    pList->GetText(9, text);
    EXPECT_EQ(L"", text);
    // FindString matches a prefix whatever its case, so "AL" finds "alpha"; FindStringExact needs
    // the whole string, so "alp" finds nothing.
    EXPECT_EQ(1, pList->FindString(-1, L"AL"));
    EXPECT_EQ(LB_ERR, pList->FindStringExact(-1, L"alp"));
    EXPECT_NE(LB_ERR, pList->SetItemData(1, kWideData));
    EXPECT_EQ(kWideData, pList->GetItemData(1));
    int probe = 0;
    pList->SetItemDataPtr(0, &probe);
    EXPECT_EQ(&probe, pList->GetItemDataPtr(0));
    // DeleteString returns the count left: 3 − 1 = 2.
    EXPECT_EQ(2, pList->DeleteString(0));

    EXPECT_EQ(0, pCombo->AddString(L"one"));
    EXPECT_EQ(1, pCombo->AddString(longText));
    pCombo->SetItemData(1, kWideData);
    EXPECT_EQ(kWideData, pCombo->GetItemData(1));
    pCombo->GetLBText(1, text);
    EXPECT_EQ(longText, text);
    // SelectString also matches by prefix: "qq" selects the long text at 1.
    EXPECT_EQ(1, pCombo->SelectString(-1, L"qq"));
    EXPECT_EQ(1, pCombo->GetCurSel());
    pCombo->ResetContent();
    EXPECT_EQ(0, pCombo->GetCount());
}

TEST_F(ControlWrappersTest, MultiColumnListBoxStartsEachColumnOneColumnWidthOn)
{
    // More items than one column holds: the first item back at the top begins the second
    // column, which starts one column width to the right of the first.
    CListBox list;
    // 30 items in an 80-pixel-high box need more than one column; LBS_NOINTEGRALHEIGHT keeps the
    // height as given.
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | WS_HSCROLL, CRect(0, 0, 400, 80),
                            &dialog, 7398));
    for (int i = 0; i < 30; ++i)
        list.AddString(L"item");
    for (int width : {40, 117, 9}) {
        SCOPED_TRACE(width);
        list.SetColumnWidth(width);
        int second = -1;
        RECT item{};
        // Walks from item 1 to the first item whose top is back at 0, the first item of column
        // two.
        for (int i = 1; i < list.GetCount() && second < 0; ++i) {
            ASSERT_NE(LB_ERR, list.SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item)));
            if (item.top == 0)
                second = i;
        }
        // The second column must start past item 1, so column one holds more than one item.
        ASSERT_GT(second, 1);
        // Column two starts exactly one column width from the left, and its item is that wide,
        // whether the width is 40, 117 or 9.
        EXPECT_EQ(width, item.left);
        EXPECT_EQ(width, item.right - item.left);
    }
    list.DestroyWindow();
}

TEST_F(ControlWrappersTest, ButtonsCheckStatesAndRadioGroups)
{
    CButton* pCheck = static_cast<CButton*>(dialog.GetDlgItem(IDC_EX_CHECK));
    // The dialog's check box is an automatic three-state button.
    EXPECT_EQ(static_cast<UINT>(BS_AUTO3STATE), pCheck->GetButtonStyle());
    pCheck->SetCheck(BST_INDETERMINATE);
    EXPECT_EQ(BST_INDETERMINATE, pCheck->GetCheck());
    // The low two bits of GetState are the check state.
    EXPECT_EQ(static_cast<UINT>(BST_INDETERMINATE), pCheck->GetState() & 3);

    dialog.CheckRadioButton(IDC_EX_RADIO1, IDC_EX_RADIO3, IDC_EX_RADIO2);
    EXPECT_EQ(IDC_EX_RADIO2, dialog.GetCheckedRadioButton(IDC_EX_RADIO1, IDC_EX_RADIO3));
    EXPECT_EQ(BST_UNCHECKED, static_cast<int>(dialog.IsDlgButtonChecked(IDC_EX_RADIO1)));

    // Signed: -12 is passed as its UINT bit pattern and read back as signed.
    dialog.SetDlgItemInt(IDC_EX_TEXT, static_cast<UINT>(-12), TRUE);
    BOOL translated = FALSE;
    EXPECT_EQ(-12, static_cast<int>(dialog.GetDlgItemInt(IDC_EX_TEXT, &translated, TRUE)));
    EXPECT_TRUE(translated);
    dialog.SetDlgItemText(IDC_EX_TEXT, L"x");
    // "x" is not a number, so translated becomes false.
    dialog.GetDlgItemInt(IDC_EX_TEXT, &translated);
    EXPECT_FALSE(translated);
}

// Collects the high 32 bits of any data the sort comparer receives; it stays 0 if the data reached
// it cut to 32 bits.
DWORD_PTR g_seenHigh = 0;

int CALLBACK CompareByData(LPARAM a, LPARAM b, LPARAM)
{
    g_seenHigh |= static_cast<DWORD_PTR>(a) & ~static_cast<DWORD_PTR>(0xFFFFFFFFu);
    // Ascending by data; no two items here share data, so equality is never reported.
    return static_cast<DWORD_PTR>(a) < static_cast<DWORD_PTR>(b) ? -1 : 1;
}

// SortItemsEx passes item indexes, not data, so the text is read by index; the third argument
// carries the list.
int CALLBACK CompareByText(LPARAM a, LPARAM b, LPARAM list)
{
    auto* p = reinterpret_cast<CListCtrl*>(list);
    return p->GetItemText(static_cast<int>(a), 0).Compare(p->GetItemText(static_cast<int>(b), 0));
}

TEST_F(ControlWrappersTest, ListControlColumnsItemsSelectionSortingAndData)
{
    CListCtrl* pList = static_cast<CListCtrl*>(dialog.GetDlgItem(IDC_EX_LIST));
    EXPECT_EQ(0, pList->InsertColumn(0, L"Name", LVCFMT_LEFT, 80));
    EXPECT_EQ(1, pList->InsertColumn(1, L"Size", LVCFMT_RIGHT, 40));
    EXPECT_EQ(2, pList->GetColumnCount());
    EXPECT_EQ(80, pList->GetColumnWidth(0));
    const wchar_t* names[] = {L"c", L"a", L"b"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(i, pList->InsertItem(i, names[i]));
        // Sub-item 1 gets i + 1 '#' signs: "#", "##", "###".
        pList->SetItemText(i, 1, CString(L'#', i + 1));
        // Data falls as i rises, so sorting by data reverses the insertion order.
        pList->SetItemData(i, kWideData - static_cast<DWORD_PTR>(i));
    }
    CString longText(L'L', 1000);
    // A longer text replaces "###" and must come back whole.
    pList->SetItemText(2, 1, longText);
    EXPECT_EQ(longText, pList->GetItemText(2, 1));
    EXPECT_EQ(L"#", pList->GetItemText(0, 1));
    EXPECT_EQ(kWideData - 1, pList->GetItemData(1));

    pList->SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    pList->SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(2u, pList->GetSelectedCount());
    std::vector<int> selected;
    // The positions walk the selected items in index order.
    for (POSITION pos = pList->GetFirstSelectedItemPosition(); pos != nullptr;)
        selected.push_back(pList->GetNextSelectedItem(pos));
    EXPECT_EQ((std::vector<int>{0, 2}), selected);

    // Sorted by the item data (descending data = the order of insertion reversed); the
    // comparison gets the data at full width.
    g_seenHigh = 0;
    ASSERT_TRUE(pList->SortItems(&CompareByData, 0));
    // Data ascending: item 2 ("b") comes first and item 0 ("c") last.
    EXPECT_EQ(L"b", pList->GetItemText(0, 0));
    EXPECT_EQ(L"c", pList->GetItemText(2, 0));
    if (sizeof(DWORD_PTR) > 4) {
        EXPECT_NE(0u, g_seenHigh);
    }
    ASSERT_TRUE(pList->SortItemsEx(&CompareByText, reinterpret_cast<DWORD_PTR>(pList)));
    // Sorting by text gives a, b, c.
    EXPECT_EQ(L"a", pList->GetItemText(0, 0));
    EXPECT_TRUE(pList->DeleteItem(0));
    EXPECT_EQ(2, pList->GetItemCount());
    EXPECT_TRUE(pList->DeleteAllItems());
    EXPECT_EQ(0, pList->GetItemCount());
}

TEST_F(ControlWrappersTest, TreeItemsExpandSelectAndKeepData)
{
    CTreeCtrl* pTree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(IDC_EX_TREE));
    HTREEITEM hRoot = pTree->InsertItem(L"root");
    // Children are appended, so "b" comes before "a" until SortChildren runs.
    HTREEITEM hB = pTree->InsertItem(L"b", hRoot);
    HTREEITEM hA = pTree->InsertItem(L"a", hRoot);
    ASSERT_NE(nullptr, hA);
    EXPECT_EQ(3u, pTree->GetCount());
    EXPECT_EQ(hRoot, pTree->GetRootItem());
    EXPECT_EQ(hB, pTree->GetChildItem(hRoot));
    EXPECT_EQ(hA, pTree->GetNextSiblingItem(hB));
    EXPECT_EQ(hRoot, pTree->GetParentItem(hA));
    EXPECT_TRUE(pTree->ItemHasChildren(hRoot));
    EXPECT_TRUE(pTree->SortChildren(hRoot));
    EXPECT_EQ(hA, pTree->GetChildItem(hRoot));
    EXPECT_TRUE(pTree->Expand(hRoot, TVE_EXPAND));
    EXPECT_TRUE(pTree->GetItemState(hRoot, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(pTree->SelectItem(hB));
    EXPECT_EQ(hB, pTree->GetSelectedItem());
    // Item data is kept at full width.
    EXPECT_TRUE(pTree->SetItemData(hB, kWideData));
    EXPECT_EQ(kWideData, pTree->GetItemData(hB));
    CString longText(L'T', 2000);
    pTree->SetItemText(hA, longText);
    EXPECT_EQ(longText, pTree->GetItemText(hA));
    EXPECT_TRUE(pTree->DeleteItem(hA));
    EXPECT_EQ(2u, pTree->GetCount());
    EXPECT_TRUE(pTree->DeleteAllItems());
    EXPECT_EQ(0u, pTree->GetCount());
}

TEST_F(ControlWrappersTest, TabsProgressSliderSpinAndDate)
{
    CTabCtrl* pTab = static_cast<CTabCtrl*>(dialog.GetDlgItem(IDC_EX_TAB));
    EXPECT_EQ(0, pTab->InsertItem(0, L"General"));
    EXPECT_EQ(1, pTab->InsertItem(1, L"Advanced"));
    EXPECT_EQ(2, pTab->GetItemCount());
    // SetCurSel returns the previous selection, 0.
    EXPECT_EQ(0, pTab->SetCurSel(1));
    EXPECT_EQ(1, pTab->GetCurSel());
    CRect area(0, 0, 200, 100);
    // FALSE turns a window rectangle into the display area inside it, which lies below the tabs.
    pTab->AdjustRect(FALSE, &area);
    EXPECT_GT(area.top, 0) << "the display area lies below the tabs";

    CProgressCtrl* pProgress = static_cast<CProgressCtrl*>(dialog.GetDlgItem(IDC_EX_PROGRESS));
    // The 32-bit range reaches past 65535.
    pProgress->SetRange32(0, 200000);
    int lower = -1, upper = -1;
    pProgress->GetRange(lower, upper);
    EXPECT_EQ(0, lower);
    EXPECT_EQ(200000, upper);
    pProgress->SetStep(70000);
    // StepIt returns the old position, 0, and moves to 70000; SetPos then returns 70000, and
    // OffsetPos returns 5 before moving to 15.
    EXPECT_EQ(0, pProgress->StepIt());
    EXPECT_EQ(70000, pProgress->SetPos(5));
    EXPECT_EQ(5, pProgress->OffsetPos(10));
    EXPECT_EQ(15, pProgress->GetPos());

    CSliderCtrl* pSlider = static_cast<CSliderCtrl*>(dialog.GetDlgItem(IDC_EX_SLIDER));
    // Both ends lie past the 16-bit range.
    pSlider->SetRange(-100000, 100000);
    int mn = 0, mx = 0;
    pSlider->GetRange(mn, mx);
    EXPECT_EQ(-100000, mn);
    EXPECT_EQ(100000, mx);
    pSlider->SetPos(-70000);
    EXPECT_EQ(-70000, pSlider->GetPos());
    pSlider->SetPageSize(500);
    EXPECT_EQ(500, pSlider->GetPageSize());

    CSpinButtonCtrl* pSpin = static_cast<CSpinButtonCtrl*>(dialog.GetDlgItem(IDC_EX_SPIN));
    pSpin->SetRange32(-5, 100000);
    int lo = 0, hi = 0;
    pSpin->GetRange32(lo, hi);
    EXPECT_EQ(-5, lo);
    EXPECT_EQ(100000, hi);
    pSpin->SetPos32(99999);
    EXPECT_EQ(99999, pSpin->GetPos32());
    CWnd* pEdit = dialog.GetDlgItem(IDC_EX_TEXT);
    // With the edit set as buddy, GetBuddy must give a wrapper for that same window.
    pSpin->SetBuddy(pEdit);
    ASSERT_NE(nullptr, pSpin->GetBuddy());
    EXPECT_EQ(pEdit->m_hWnd, pSpin->GetBuddy()->m_hWnd);

    CDateTimeCtrl* pDate = static_cast<CDateTimeCtrl*>(dialog.GetDlgItem(IDC_EX_DATE));
    SYSTEMTIME when{};
    when.wYear = 2024;
    when.wMonth = 2;
    when.wDay = 29;
    EXPECT_TRUE(pDate->SetTime(&when));
    SYSTEMTIME got{};
    // GDT_VALID means the control holds a time rather than none.
    EXPECT_EQ(static_cast<DWORD>(GDT_VALID), pDate->GetTime(&got));
    EXPECT_EQ(2024, got.wYear);
    EXPECT_EQ(2, got.wMonth);
    EXPECT_EQ(29, got.wDay);
}

TEST(ImageListTest, OwnsItsListAndGivesTemporaryWrappersForOthers)
{
    InitControls();
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2));
    // A second Create on an object that already holds a list fails.
    EXPECT_FALSE(images.Create(16, 16, ILC_COLOR32, 1, 1)) << "an object holds one list";
    HICON hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);
    EXPECT_EQ(0, images.Add(hIcon));
    EXPECT_EQ(1, images.Add(hIcon));
    EXPECT_EQ(2, images.GetImageCount());
    EXPECT_TRUE(images.Remove(0));
    EXPECT_EQ(1, images.GetImageCount());
    // FromHandle of a handle the object owns returns that object, not a temporary.
    EXPECT_EQ(&images, CImageList::FromHandle(images.m_hImageList));

    CImageList bitmaps;
    ASSERT_TRUE(bitmaps.Create(IDB_TEST_BITMAP, 4, 1, RGB(255, 0, 0)));
    EXPECT_EQ(2, bitmaps.GetImageCount()) << "an 8-pixel-wide bitmap cut into 4-pixel images";
    CImageList missing;
    // A missing bitmap resource makes Create fail.
    EXPECT_FALSE(missing.Create(IDB_MISSING_BITMAP, 4, 1, RGB(255, 0, 0)));

    HIMAGELIST hOther = ImageList_Create(8, 8, ILC_COLOR32, 1, 1);
    CImageList* pTemp = CImageList::FromHandle(hOther);
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(hOther, pTemp->m_hImageList);
    AfxDeleteTempMaps();   // the temporary goes, the list stays
    // The list is still there, empty, after its wrapper has gone, so the test destroys it itself.
    EXPECT_EQ(0, ImageList_GetImageCount(hOther));
    EXPECT_TRUE(ImageList_Destroy(hOther));

    // Detach hands out the handle and clears the member, so the caller destroys the list.
    HIMAGELIST hOwned = images.Detach();
    EXPECT_EQ(nullptr, images.m_hImageList);
    EXPECT_TRUE(ImageList_Destroy(hOwned));
}

TEST(PopupMenuTest, TrackPopupMenuReturnsTheCommandChosenByKeys)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, nullptr, nullptr));
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_SAMPLE_CONTEXT));
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, pPopup);
    // The script looks for up to 5000 ms for the visible popup menu window, class "#32768", then
    // drives it with keys; the expected answer is the item that two Down presses and Return
    // choose.
    DialogScript script([](DialogScript& s) {
        HWND hMenuWnd = nullptr;
        DialogScript::WaitUntil([&] {
            hMenuWnd = ::FindWindowW(L"#32768", nullptr);
            return hMenuWnd != nullptr && ::IsWindowVisible(hMenuWnd);
        }, 5000);
        if (hMenuWnd == nullptr)
            return;
        s.PressKey(hMenuWnd, VK_DOWN);
        s.PressKey(hMenuWnd, VK_DOWN);
        s.PressKey(hMenuWnd, VK_RETURN);
    });
    // TPM_RETURNCMD makes TrackPopupMenu return the chosen command instead of sending it to owner.
    BOOL chosen = pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 20, 20, &owner);
    EXPECT_EQ(ID_CONTEXT_RENAME, chosen);
    owner.DestroyWindow();
}

TEST(MessageBoxServiceTest, AfxMessageBoxShowsTheTextOrTheStringResourceCaptionedWithTheAppName)
{
    struct Seen
    {
        CString text, caption;
    };
    // Builds a script that waits for the box, records its text and caption, presses button by
    // posting WM_COMMAND, and waits until the box has closed.
    auto answer = [](Seen* pSeen, UINT button) {
        return [pSeen, button](DialogScript& s) {
            HWND hBox = s.WaitForMessageBox();
            if (hBox == nullptr)
                return;
            pSeen->text = DialogScript::MessageBoxText(hBox);
            wchar_t caption[128] = L"";
            ::GetWindowTextW(hBox, caption, 128);
            pSeen->caption = caption;
            ::PostMessageW(hBox, WM_COMMAND, button, 0);
            DialogScript::WaitForClose(hBox);
        };
    };
    Seen first, second;
    int result;
    {
        // Each script lives only for the one AfxMessageBox call it answers.
        DialogScript script(answer(&first, IDNO));
        result = AfxMessageBox(L"Delete the file?", MB_YESNO);
    }
    EXPECT_EQ(IDNO, result);
    EXPECT_EQ(L"Delete the file?", first.text);
    // AfxMessageBox captions its box with the application's name.
    EXPECT_EQ(L"TQBase tests", first.caption);
    {
        DialogScript script(answer(&second, IDOK));
        // Given a resource ID instead of text, the box shows that string resource.
        result = AfxMessageBox(IDS_HOST_ONE);
    }
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(L"host one", second.text);
}

// A host's own box: AfxMessageBox goes through the application's DoMessageBox, which a
// host overrides to show its own box or translate the text.
TEST(MessageBoxServiceTest, AHostsDoMessageBoxReceivesEveryAfxMessageBox)
{
    struct CQuietApp : CTestApp
    {
        CString last;
        // Shows nothing: it records the prompt and answers IDOK.
        int DoMessageBox(LPCWSTR lpszPrompt, UINT, UINT) override
        {
            last = lpszPrompt;
            return IDOK;
        }
    };
    AFX_MODULE_STATE* pState = AfxGetModuleState();
    CWinApp* pPrevious = pState->m_pCurrentWinApp;
    {
        CQuietApp app;   // becomes the module's application while it lives
        EXPECT_EQ(IDOK, AfxMessageBox(L"quiet"));
        EXPECT_EQ(L"quiet", app.last);
        // The previous application is put back before app is destroyed and again after; the name
        // is reset to the caption the first message box test expects.
        pState->m_pCurrentWinApp = pPrevious;
    }
    pState->m_pCurrentWinApp = pPrevious;
    pState->m_lpszCurrentAppName = L"TQBase tests";
}

TEST(WaitCursorTest, NestsThroughTheApplication)
{
    EXPECT_EQ(0, TestApp().GetWaitCursorCount());
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            // Restore sets the cursor again without changing the count.
            inner.Restore();
            // Two live CWaitCursor objects make the count 2; each one's destruction takes one
            // away.
            EXPECT_EQ(2, TestApp().GetWaitCursorCount());
        }
        EXPECT_EQ(1, TestApp().GetWaitCursorCount());
    }
    EXPECT_EQ(0, TestApp().GetWaitCursorCount());
}

}  // namespace
