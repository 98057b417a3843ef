// SPDX-License-Identifier: MIT
#include "ListView.h"

#include <commctrl.h>

void CListView::SetColumn(int nColumn, LPCWSTR text, int width)
{
    LVCOLUMNW column{};
    // LVCF_WIDTH is set only for a positive width, so an existing column keeps its present width
    // when given 0.
    column.mask = LVCF_TEXT | (width > 0 ? LVCF_WIDTH : 0);
    column.pszText = const_cast<LPWSTR>(text);
    column.cx = width;
    // Any index at or past the column count is inserted rather than renamed.
    if (nColumn < GetColumnCount())
        SendMessage(LVM_SETCOLUMNW, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(&column));
    else
        SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(&column));
}

int CListView::GetColumnCount() const
{
    // The list view has no column-count message, so the count comes from its header control; no
    // header gives 0.
    HWND header = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return header ? static_cast<int>(::SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListView::AddRow(LPCWSTR text)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // The current row count as the index makes the new row the last one.
    item.iItem = GetRowCount();
    item.pszText = const_cast<LPWSTR>(text);
    // The new row's index, or -1 when the control refuses the row.
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

void CListView::SetCell(int nRow, int nColumn, LPCWSTR text)
{
    LVITEMW item{};
    item.iSubItem = nColumn;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
}

CString CListView::GetCell(int nRow, int nColumn) const
{
    // The control copies at most the buffer's size; grow until the text fits.
    for (int capacity = 256;; capacity *= 2) {
        CString text;
        LVITEMW item{};
        item.iSubItem = nColumn;
        item.cchTextMax = capacity;
        item.pszText = text.GetBuffer(capacity);
        int length = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nRow),
                                                  reinterpret_cast<LPARAM>(&item)));
        text.ReleaseBuffer(length);
        // A length of capacity - 1 means the text may have been cut, so the buffer doubles: 256,
        // 512 and so on. A 300-character text comes back as 255 characters first and whole at 512.
        // At 1 << 20 (1,048,576) whatever fits is returned.
        if (length < capacity - 1 || capacity >= (1 << 20))
            return text;
    }
}

int CListView::GetRowCount() const
{
    return static_cast<int>(SendMessage(LVM_GETITEMCOUNT));
}

void CListView::DeleteAllRows()
{
    SendMessage(LVM_DELETEALLITEMS);
}

int CListView::GetSelectedRow() const
{
    // Starting from -1 searches from the first row.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void CListView::SelectRow(int nRow)
{
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nRow), reinterpret_cast<LPARAM>(&item));
    // FALSE asks for the whole row to be visible, not just part of it.
    SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nRow), FALSE);
}

void CListView::UseReportLook()
{
    // The first argument is the mask, so only these two extended styles change.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES,
                LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
}
