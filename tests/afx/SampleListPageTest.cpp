// SPDX-License-Identifier: MIT
// A list page written the usual way: a report list filled with items and subitems,
// sorted by a column click, a selection notification that updates a label, a context
// menu whose items are updated before it opens, a timer that advances a progress bar.
#include "DialogScript.h"
#include "SampleDialogs.h"

#include <afxcmn.h>
#include <afxwin.h>
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

// One row of the list; each row's item data points at its entry, so the sort callback and the
// selection handler read the name and size from there.
struct FileEntry
{
    const wchar_t* name;
    int size;
};

// The entries are in neither name nor size order, so each column click visibly reorders the rows.
const FileEntry kFiles[] = {{L"notes.txt", 300}, {L"archive.zip", 9000}, {L"build.log", 45}, {L"readme.md", 1200}};

// Registers the common-control classes that the sample dialog templates use, before any of those
// dialogs is created.
void InitControls()
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES |
                                                       ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES | ICC_DATE_CLASSES |
                                                       ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
}

class CListPageDlg : public CDialog
{
public:
    CListPageDlg() : CDialog(IDD_SAMPLE_LIST) {}

    CListCtrl m_list;
    CProgressCtrl m_progress;
    // The subitem index of the last column clicked; -1 until a header is clicked.
    int m_sortColumn = -1;
    // These are atomic because the script reads them while the dialog handles messages. m_ticks
    // counts timer 1 messages, m_removed holds the index OnRemove found (-1 when nothing was
    // selected), and m_menuOpen is true only while TrackPopupMenu runs.
    std::atomic<int> m_ticks{0};
    std::atomic<int> m_removed{-1};
    UINT m_renameState = 0;
    std::atomic<bool> m_menuOpen{false};

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CDialog::DoDataExchange(pDX);
        // These bindings run from CDialog::OnInitDialog, so m_list and m_progress are usable only
        // after that call at the top of OnInitDialog.
        DDX_Control(pDX, IDC_LIST_ITEMS, m_list);
        DDX_Control(pDX, IDC_LIST_PROGRESS, m_progress);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        m_list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, L"Size", LVCFMT_RIGHT, 60);
        for (int i = 0; i < static_cast<int>(sizeof(kFiles) / sizeof(kFiles[0])); ++i) {
            // InsertItem returns the index actually used, and that index, not i, is given to
            // SetItemText and SetItemData.
            int nItem = m_list.InsertItem(i, kFiles[i].name);
            CString size;
            size.Format(L"%d", kFiles[i].size);
            m_list.SetItemText(nItem, 1, size);
            // The pointer refers to the constant array, so it stays valid for as long as the list
            // exists.
            m_list.SetItemData(nItem, reinterpret_cast<DWORD_PTR>(&kFiles[i]));
        }
        // A range of 0..100 with a step of 10, so ten timer ticks fill the bar.
        m_progress.SetRange32(0, 100);
        m_progress.SetStep(10);
        // Timer 1 fires every 30 ms and is killed in OnDestroy.
        SetTimer(1, 30, nullptr);
        return TRUE;
    }

    // SortItems hands over two rows' item data (FileEntry pointers) and the sort value. A value of
    // 0 compares names with wcscmp, and any other value compares sizes. The sizes 45, 300, 1200
    // and 9000 give build.log, notes.txt, readme.md, archive.zip.
    static int CALLBACK CompareEntries(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort)
    {
        auto* a = reinterpret_cast<const FileEntry*>(lParam1);
        auto* b = reinterpret_cast<const FileEntry*>(lParam2);
        if (lParamSort == 0)
            return wcscmp(a->name, b->name);
        // An explicit three-way result: negative, zero or positive, as SortItems expects.
        return a->size < b->size ? -1 : (a->size > b->size ? 1 : 0);
    }

    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        m_sortColumn = pView->iSubItem;
        m_list.SortItems(&CompareEntries, static_cast<DWORD_PTR>(m_sortColumn));
        *pResult = 0;
    }

    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pView = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
        // LVN_ITEMCHANGED also arrives for unselection and for other changes; only a state change
        // that sets the selected bit updates the label.
        if ((pView->uChanged & LVIF_STATE) && (pView->uNewState & LVIS_SELECTED)) {
            auto* pEntry = reinterpret_cast<const FileEntry*>(m_list.GetItemData(pView->iItem));
            SetDlgItemText(IDC_LIST_SELECTION, CString(L"Selected: ") + pEntry->name);
        }
        *pResult = 0;
    }

    void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent != 1)
            return;
        ++m_ticks;
        // Stepping stops at 100, since stepping past the maximum would start the bar again from
        // its minimum.
        if (m_progress.GetPos() < 100)
            m_progress.StepIt();
    }

    void OnContextMenu(CWnd* pWnd, CPoint pos)
    {
        // Only right clicks on the list open the menu; context menus for any other window are
        // ignored.
        if (pWnd == nullptr || pWnd->m_hWnd != m_list.m_hWnd)
            return;
        CMenu menu;
        if (!menu.LoadMenu(IDR_SAMPLE_CONTEXT))
            return;
        CMenu* pPopup = menu.GetSubMenu(0);
        m_menuOpen = true;
        // With the dialog as owner, the chosen item arrives as a WM_COMMAND routed through the
        // message map. TrackPopupMenu returns only after the menu closes, so m_menuOpen brackets
        // the whole time the menu is shown. The test expects OnUpdateRename to have grayed Rename
        // before the menu shows.
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y, this);
        m_menuOpen = false;
    }

    void OnUpdateRename(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(FALSE);   // renaming is not offered on this page
    }

    void OnRemove()
    {
        POSITION pos = m_list.GetFirstSelectedItemPosition();
        // Takes the first selected row, or -1 when no row is selected; a row is deleted only in
        // the first case.
        m_removed = pos ? m_list.GetNextSelectedItem(pos) : -1;
        if (m_removed >= 0)
            m_list.DeleteItem(m_removed);
    }

    void OnDestroy()
    {
        // The timer is killed while the window still exists, before the base class tears the
        // window down.
        KillTimer(1);
        CDialog::OnDestroy();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListPageDlg, CDialog)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST_ITEMS, OnColumnClick)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST_ITEMS, OnItemChanged)
    ON_WM_TIMER()
    ON_WM_CONTEXTMENU()
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI(ID_CONTEXT_RENAME, OnUpdateRename)
    ON_COMMAND(ID_CONTEXT_REMOVE, OnRemove)
END_MESSAGE_MAP()

std::vector<CString> Column(HWND hList, int nSubItem)
{
    // Reads one subitem's text of every row through messages, so it needs only the list's handle.
    // Text longer than 63 characters would be cut to fit the 64-character buffer.
    std::vector<CString> texts;
    int count = static_cast<int>(::SendMessageW(hList, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t text[64] = L"";
        LVITEMW item{};
        item.iSubItem = nSubItem;
        item.pszText = text;
        item.cchTextMax = 64;
        ::SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        // LVM_GETITEMTEXTW writes into item.pszText, which points at `text`.
        texts.emplace_back(text);
    }
    return texts;
}

// A click on the header item of column nCol.
void ClickHeader(HWND hList, int nCol)
{
    // The header control holds the column buttons, so the click is aimed at it rather than at the
    // list.
    HWND hHeader = reinterpret_cast<HWND>(::SendMessageW(hList, LVM_GETHEADER, 0, 0));
    RECT rc{};
    ::SendMessageW(hHeader, HDM_GETITEMRECT, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(&rc));
    // The centre of the column's header item, in the header's client coordinates, which is what
    // mouse messages carry. The button-down and button-up are posted at that point.
    LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    ::PostMessageW(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::PostMessageW(hHeader, WM_LBUTTONUP, 0, at);
}

// Enumeration callback: it stores the first visible window of the popup-menu class "#32768"
// through lParam and returns FALSE to stop the enumeration.
BOOL CALLBACK FindMenuWindow(HWND hWnd, LPARAM lParam)
{
    wchar_t className[16] = L"";
    ::GetClassNameW(hWnd, className, 16);
    if (::IsWindowVisible(hWnd) && wcscmp(className, L"#32768") == 0) {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}

TEST(SampleListPage, SortsByColumnClickShowsTheSelectionAdvancesTheProgressAndRunsTheContextMenu)
{
    InitControls();
    CListPageDlg dialog;
    std::vector<CString> byName, bySize;
    CString label;
    int progress = 0;
    UINT renameState = 0, removeState = 0;
    bool menuSeen = false;
    DialogScript script([&](DialogScript& s) {
        HWND hDlg = s.WaitForWindow(L"Files");
        ASSERT_NE(nullptr, hDlg);
        HWND hList = ::GetDlgItem(hDlg, IDC_LIST_ITEMS);

        // The Size column first, so build.log (45) comes first; then the Name column, which puts
        // archive.zip first and leaves m_sortColumn at 0. Each click is posted, so WaitUntil polls
        // until the new order is visible.
        ClickHeader(hList, 1);
        DialogScript::WaitUntil([&] { return Column(hList, 0).front() == L"build.log"; }, 5000);
        bySize = Column(hList, 0);
        ClickHeader(hList, 0);
        DialogScript::WaitUntil([&] { return Column(hList, 0).front() == L"archive.zip"; }, 5000);
        byName = Column(hList, 0);

        // Keys move the selection: the first item, then the next.
        ::PostMessageW(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hList), TRUE);
        // The list was given focus by WM_NEXTDLGCTL (lParam TRUE means wParam is a handle). In
        // name order, Home selects archive.zip and Down selects build.log, which sets the label.
        s.PressKey(hList, VK_HOME);
        s.PressKey(hList, VK_DOWN);
        DialogScript::WaitUntil([&] {
            wchar_t text[64] = L"";
            ::GetDlgItemTextW(hDlg, IDC_LIST_SELECTION, text, 64);
            return wcscmp(text, L"Selected: build.log") == 0;
        }, 5000);
        wchar_t text[64] = L"";
        ::GetDlgItemTextW(hDlg, IDC_LIST_SELECTION, text, 64);
        label = text;

        // A position of 30 needs at least three timer ticks of 30 ms each.
        DialogScript::WaitUntil([&] { return dialog.m_progress.GetPos() >= 30; }, 5000);
        progress = dialog.m_progress.GetPos();

        // The context menu: its states as it shows, then Remove chosen by keys.
        RECT rc{};
        ::GetWindowRect(hList, &rc);
        ::PostMessageW(hList, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hList), MAKELPARAM(rc.left + 20, rc.top + 40));
        // WM_CONTEXTMENU is posted to the list in screen coordinates inside it; the list passes it
        // to the dialog. The menu window belongs to the dialog's thread, so that thread's windows
        // are searched.
        HWND hMenuWnd = nullptr;
        DialogScript::WaitUntil([&] {
            ::EnumThreadWindows(s.UiThread(), &FindMenuWindow, reinterpret_cast<LPARAM>(&hMenuWnd));
            return hMenuWnd != nullptr;
        }, 5000);
        menuSeen = hMenuWnd != nullptr;
        if (hMenuWnd != nullptr) {
            // MN_GETHMENU gives the menu shown in that popup window, so its item states can be
            // read as shown.
            HMENU hMenu = reinterpret_cast<HMENU>(::SendMessageW(hMenuWnd, MN_GETHMENU, 0, 0));
            renameState = ::GetMenuState(hMenu, ID_CONTEXT_RENAME, MF_BYCOMMAND);
            removeState = ::GetMenuState(hMenu, ID_CONTEXT_REMOVE, MF_BYCOMMAND);
            s.PressKey(hMenuWnd, VK_DOWN);
            s.PressKey(hMenuWnd, VK_RETURN);
            DialogScript::WaitUntil([&] { return !dialog.m_menuOpen; }, 5000);
        }
        // Waits for OnRemove to have recorded a row before cancelling the dialog.
        DialogScript::WaitUntil([&] { return dialog.m_removed >= 0; }, 3000);
        s.Click(::GetDlgItem(hDlg, IDCANCEL));
        DialogScript::WaitForClose(hDlg);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());

    // Size order is 45, 300, 1200, 9000; name order follows wcscmp.
    EXPECT_EQ((std::vector<CString>{L"build.log", L"notes.txt", L"readme.md", L"archive.zip"}), bySize);
    EXPECT_EQ((std::vector<CString>{L"archive.zip", L"build.log", L"notes.txt", L"readme.md"}), byName);
    EXPECT_EQ(0, dialog.m_sortColumn);
    EXPECT_EQ(L"Selected: build.log", label);
    EXPECT_GE(progress, 30);
    EXPECT_GE(dialog.m_ticks.load(), 3);
    ASSERT_TRUE(menuSeen);
    EXPECT_TRUE(renameState & MF_GRAYED) << "ON_UPDATE_COMMAND_UI disabled Rename before the menu showed";
    EXPECT_FALSE(removeState & MF_GRAYED);
    // After the name sort, row 1 is build.log, which the Down key selected.
    EXPECT_EQ(1, dialog.m_removed) << "Remove took the selected item";
}

}  // namespace
