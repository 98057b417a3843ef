// SPDX-License-Identifier: MIT
// The common controls (afxcmn.h): each member sends the control's own message.
#include "afxcmn.h"
#include "afximpl.h"

// Wraps the list-view, tree-view, tab, progress, trackbar, up-down and date-time common controls.
// Each Create hands the control's window class to CWnd::Create, and most other members are a
// single SendMessage to that window, with arguments packed into WPARAM and LPARAM by the W and L
// helpers. Convenience overloads fill a zeroed control struct and forward to the overload that
// takes the raw struct. The members keep no state of their own; the control holds it all, so every
// call needs the window to exist already.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

namespace {
// A negative int is converted modulo 2^N, so -1 becomes all one bits and the control reads it back
// as -1. GetNextItem(-1, ...) depends on this to start from the first item.
WPARAM W(int n) { return static_cast<WPARAM>(n); }
// Reinterprets any pointer or handle, including struct pointers, HTREEITEM values and TVI_ROOT, as
// the LPARAM a message expects.
template <class P>
LPARAM L(P p) { return reinterpret_cast<LPARAM>(p); }
}  // namespace

// ---------------------------------------------------------------------------------------
// CListCtrl

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // No window text is given; a list view takes its columns and items from later messages
    // instead.
    return CWnd::Create(WC_LISTVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// LVCF_TEXT and LVCF_FMT are always set. Width and subitem are added only when they are not -1, so
// -1 means "leave this field out", not a value. For example, nWidth -1 with nSubItem 2 gives a
// mask without LVCF_WIDTH, and cx stays unread.
int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_FMT;
    column.fmt = nFormat;
    // A null heading becomes an empty string. The const_cast only satisfies the non-const field,
    // because insertion reads the text and does not write to it.
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading ? lpszColumnHeading : L"");
    if (nWidth != -1) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem != -1) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &column);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn)
{
    // Returns the new column's index, or -1 if insertion fails.
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, W(nCol), L(pColumn)));
}
BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, W(nCol))); }
BOOL CListCtrl::GetColumn(int nCol, LVCOLUMNW* pColumn) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMNW, W(nCol), L(pColumn)));
}
BOOL CListCtrl::SetColumn(int nCol, const LVCOLUMNW* pColumn)
{
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNW, W(nCol), L(pColumn)));
}
int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, W(nCol))); }
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    // The width is packed into the low word of lParam, so only 16 bits of it reach the control.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, W(nCol), MAKELPARAM(cx, 0)));
}
int CListCtrl::GetColumnCount() const
{
    // The column count is kept by the list view's header child, not by the list view itself. If no
    // header handle comes back, the count is 0.
    HWND hHeader = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return hHeader ? static_cast<int>(::SendMessageW(hHeader, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem)
{
    // iSubItem stays 0 from zero-initialisation, so this inserts a main item; subitem text is set
    // later with SetItemText.
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return InsertItem(&item);
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    item.iImage = nImage;
    return InsertItem(&item);
}

// Returns the index the item actually got, which in a sorted list can differ from the requested
// one, or -1 on failure.
int CListCtrl::InsertItem(const LVITEMW* pItem) { return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, L(pItem))); }
BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, W(nItem))); }
BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }
int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }
BOOL CListCtrl::GetItem(LVITEMW* pItem) const { return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, L(pItem))); }
BOOL CListCtrl::SetItem(const LVITEMW* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, L(pItem))); }

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText)
{
    // LVM_SETITEMTEXTW reads only iSubItem and pszText, and takes the item index from wParam. That
    // is why mask and iItem are left zero.
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText ? lpszText : L"");
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, W(nItem), L(&item)));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPWSTR lpszText, int nLen) const
{
    // A null or empty buffer returns 0 without sending anything, so the control never writes
    // through a bad pointer.
    if (lpszText == nullptr || nLen <= 0)
        return 0;
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    // Returns the number of characters copied, without the terminator.
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, W(nItem), L(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // The control copies at most the buffer's size and says how much it copied: grow the
    // buffer until the text is shorter than it.
    CString text;
    // Buffer sizes run 256, 1024, 4096 and so on up to 1<<24 (16777216). GetBuffer(nLen) reserves
    // nLen characters plus a terminator, so cchTextMax is nLen+1. For a 300-character text, the
    // first pass copies 256 (nGot 256 is not below 256, so the loop retries), and the second pass
    // gets 300 and stops.
    for (int nLen = 256; nLen <= (1 << 24); nLen *= 4) {
        int nGot = GetItemText(nItem, nSubItem, text.GetBuffer(nLen), nLen + 1);
        // The count is clamped to 0..nLen before the string length is fixed. Text of 16777216
        // characters or more keeps only the last pass's truncated copy.
        text.ReleaseBuffer(nGot < 0 ? 0 : (nGot > nLen ? nLen : nGot));
        if (nGot < nLen)
            break;
    }
    return text;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A failed GetItem also yields 0, so callers cannot tell it from stored data of 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    // The mask travels in lParam; the control returns only the state bits that the mask selects.
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, W(nItem), static_cast<LPARAM>(nMask)));
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    // Only the bits in stateMask change. nItem -1 applies the change to every item.
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, W(nItem), L(&item)));
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (lpRect == nullptr)
        return FALSE;
    // LVM_GETITEMRECT reads the portion code (such as LVIR_BOUNDS) from rect.left before
    // overwriting the rect, so it must be stored before sending.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, W(nItem), L(lpRect)));
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK)
{
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, W(nItem), bPartialOK));
}
int CListCtrl::FindItem(LVFINDINFOW* pFindInfo, int nStart) const
{
    // nStart -1 searches from the first item; otherwise the search begins after nStart.
    return static_cast<int>(SendMessage(LVM_FINDITEMW, W(nStart), L(pFindInfo)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    // Returns -1 when no item is under the point. pFlags still receives the hit flags, which tell
    // where the point fell.
    int nItem = static_cast<int>(SendMessage(LVM_HITTEST, 0, L(&info)));
    if (pFlags)
        *pFlags = info.flags;
    return nItem;
}

int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) { return static_cast<int>(SendMessage(LVM_SUBITEMHITTEST, 0, L(pInfo))); }
int CListCtrl::GetTopIndex() const { return static_cast<int>(SendMessage(LVM_GETTOPINDEX)); }
int CListCtrl::GetCountPerPage() const { return static_cast<int>(SendMessage(LVM_GETCOUNTPERPAGE)); }
UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The flags are packed into the low word of lParam; the LVNI_ values fit in 16 bits.
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, W(nItem), MAKELPARAM(nFlags, 0)));
}

// A position is the next selected index plus one (0, null, ends the walk).
POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    // Example: with items 2 and 5 selected, this returns position 3. The next GetNextSelectedItem
    // yields 2 and sets the position to 6, then yields 5 and sets it to 0, because the search
    // after 5 returns -1.
    int nItem = GetNextItem(-1, LVNI_SELECTED);
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(nItem + 1));
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const
{
    // The caller must stop once pos is null. Here a null pos becomes index -1, which would restart
    // the search from the top.
    int nItem = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    int nNext = GetNextItem(nItem, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(nNext + 1));
    return nItem;
}

int CListCtrl::GetSelectionMark() const { return static_cast<int>(SendMessage(LVM_GETSELECTIONMARK)); }
// The mark travels in lParam, and the previous mark is returned.
int CListCtrl::SetSelectionMark(int iIndex) { return static_cast<int>(SendMessage(LVM_SETSELECTIONMARK, 0, iIndex)); }

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // dwData goes in wParam and the callback in lParam. The control passes dwData as the
    // callback's third argument, and the first two are the items' lParam values.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMS, static_cast<WPARAM>(dwData), L(pfnCompare)));
}
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData)
{
    // Same arguments as SortItems, but LVM_SORTITEMSEX passes the callback item indices instead of
    // item lParam values.
    return static_cast<BOOL>(SendMessage(LVM_SORTITEMSEX, static_cast<WPARAM>(dwData), L(pfnCompare)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle)
{
    // wParam 0 means every extended style bit is affected, so this replaces the whole set rather
    // than merging into it. The previous styles are returned.
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // A null list sends a null handle, which removes the image list of that type. The previous
    // list comes back wrapped by FromHandle.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(LVM_SETIMAGELIST, W(nImageListType), L(pImageList ? pImageList->m_hImageList : nullptr))));
}
CImageList* CListCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(LVM_GETIMAGELIST, W(nImageListType))));
}
// CLR_NONE is accepted here and removes the background colour.
BOOL CListCtrl::SetBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETBKCOLOR, 0, cr)); }
BOOL CListCtrl::SetTextColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTCOLOR, 0, cr)); }
BOOL CListCtrl::SetTextBkColor(COLORREF cr) { return static_cast<BOOL>(SendMessage(LVM_SETTEXTBKCOLOR, 0, cr)); }

// ---------------------------------------------------------------------------------------
// CTreeCtrl

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(WC_TREEVIEWW, nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCTW lpInsertStruct)
{
    // Returns the new item's handle, or null on failure. The struct decides the parent and the
    // position among siblings.
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, L(lpInsertStruct)));
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT;
    // A null text becomes an empty string, because TVIF_TEXT is always in the mask.
    insert.item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    insert.item.iImage = nImage;
    insert.item.iSelectedImage = nSelectedImage;
    return InsertItem(&insert);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, L(hItem))); }
// Deleting TVI_ROOT removes every item in the tree.
BOOL CTreeCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TVM_DELETEITEM, 0, L(TVI_ROOT))); }
UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
BOOL CTreeCtrl::GetItem(TVITEMW* pItem) const { return static_cast<BOOL>(SendMessage(TVM_GETITEMW, 0, L(pItem))); }
BOOL CTreeCtrl::SetItem(TVITEMW* pItem) { return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, L(pItem))); }

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    CString text;
    // Uses the same growth as the list view (256, ×4, up to 1<<24), but TVM_GETITEMW returns only
    // success. The length is therefore measured in the buffer, and a full buffer (nGot equal to
    // nLen) may be truncated, which triggers the next, larger pass.
    for (int nLen = 256; nLen <= (1 << 24); nLen *= 4) {
        TVITEMW item{};
        LPWSTR buffer = text.GetBuffer(nLen);
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer;
        item.cchTextMax = nLen + 1;
        BOOL ok = GetItem(&item);
        // The control may answer with a pointer of its own instead of filling the buffer.
        if (ok && item.pszText != nullptr && item.pszText != buffer) {
            CString own(item.pszText);
            text.ReleaseBuffer(0);
            return own;
        }
        // wcsnlen stops at nLen+1 so a buffer without a terminator is not overread. The clamp then
        // keeps the length within the nLen characters reserved. A failed GetItem gives an empty
        // string and ends the loop.
        int nGot = ok ? static_cast<int>(wcsnlen(buffer, static_cast<size_t>(nLen) + 1)) : 0;
        text.ReleaseBuffer(nGot > nLen ? nLen : nGot);
        if (!ok || nGot < nLen)
            break;
    }
    return text;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCWSTR lpszItem)
{
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = hItem;
    item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return SetItem(&item);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    // A failed GetItem returns 0, the same as stored data of 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    // The control's answer is masked again, so bits outside nStateMask never reach the caller.
    return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(hItem), nStateMask)) & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TVITEMW item{};
    // Only the bits in stateMask change; the others keep their current value.
    item.mask = TVIF_STATE;
    item.hItem = hItem;
    item.state = nState;
    item.stateMask = nStateMask;
    return SetItem(&item);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    // Any nonzero cChildren counts as having children, including the negative callback value.
    return GetItem(&item) && item.cChildren != 0;
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    // nCode, such as TVE_EXPAND or TVE_COLLAPSE, goes in wParam and the item in lParam.
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, L(hItem)));
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    // nCode picks the relation (child, sibling, parent, caret and so on). Null is returned when no
    // such item exists.
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, nCode, L(hItem)));
}
// With TVGN_CARET the item argument is ignored, so null asks for the current selection.
HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, L(hItem))); }
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_ENSUREVISIBLE, 0, L(hItem))); }
HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    TVHITTESTINFO info{};
    info.pt = pt;
    // Returns null when no item is under the point; pFlags still gets the hit flags.
    HTREEITEM hItem = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, L(&info)));
    if (pFlags)
        *pFlags = info.flags;
    return hItem;
}

// wParam 0 sorts only the direct children of hItem, not deeper levels.
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem) { return static_cast<BOOL>(SendMessage(TVM_SORTCHILDREN, 0, L(hItem))); }
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    // As in the list view, a null list clears the image list of that type, and the previous list
    // is returned.
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TVM_SETIMAGELIST, W(nImageListType), L(pImageList ? pImageList->m_hImageList : nullptr))));
}
CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TVM_GETIMAGELIST, W(nImageListType))));
}

// ---------------------------------------------------------------------------------------
// CTabCtrl

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // A tab control draws only the tabs. The caller positions page windows inside the area that
    // AdjustRect reports.
    return CWnd::Create(WC_TABCONTROLW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the new tab's index, or -1 on failure.
LONG CTabCtrl::InsertItem(int nItem, LPCWSTR lpszItem)
{
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage)
{
    TCITEMW item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPWSTR>(lpszItem ? lpszItem : L"");
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

LONG CTabCtrl::InsertItem(int nItem, TCITEMW* pTabCtrlItem)
{
    return static_cast<LONG>(SendMessage(TCM_INSERTITEMW, W(nItem), L(pTabCtrlItem)));
}
BOOL CTabCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, W(nItem))); }
BOOL CTabCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
int CTabCtrl::GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
BOOL CTabCtrl::GetItem(int nItem, TCITEMW* pTabCtrlItem) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMW, W(nItem), L(pTabCtrlItem)));
}
BOOL CTabCtrl::SetItem(int nItem, TCITEMW* pTabCtrlItem)
{
    return static_cast<BOOL>(SendMessage(TCM_SETITEMW, W(nItem), L(pTabCtrlItem)));
}
// Returns -1 when no tab is selected.
int CTabCtrl::GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
int CTabCtrl::SetCurSel(int nItem) { return static_cast<int>(SendMessage(TCM_SETCURSEL, W(nItem))); }
int CTabCtrl::GetCurFocus() const { return static_cast<int>(SendMessage(TCM_GETCURFOCUS)); }
BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const
{
    return static_cast<BOOL>(SendMessage(TCM_GETITEMRECT, W(nItem), L(lpRect)));
}
// The rect is changed in place. TRUE turns a display area into the window rect needed for it, and
// FALSE turns a window rect into its display area.
void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) { SendMessage(TCM_ADJUSTRECT, bLarger, L(lpRect)); }
CImageList* CTabCtrl::SetImageList(CImageList* pImageList)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        SendMessage(TCM_SETIMAGELIST, 0, L(pImageList ? pImageList->m_hImageList : nullptr))));
}
CImageList* CTabCtrl::GetImageList() const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(SendMessage(TCM_GETIMAGELIST)));
}

// ---------------------------------------------------------------------------------------
// CProgressCtrl

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(PROGRESS_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
// Lower goes in the low word and upper in the high word, so both are limited to 16 bits.
// SetRange32 avoids this limit.
void CProgressCtrl::SetRange(short nLower, short nUpper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
void CProgressCtrl::SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, W(nLower), nUpper); }
void CProgressCtrl::GetRange(int& nLower, int& nUpper) const
{
    PBRANGE range{};
    // With wParam TRUE the return value is only the low limit, so both limits are read from the
    // filled struct instead.
    SendMessage(PBM_GETRANGE, TRUE, L(&range));
    nLower = range.iLow;
    nUpper = range.iHigh;
}
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(PBM_SETPOS, W(nPos))); }
// nPos is added to the current position, and the previous position is returned, as it is for
// SetPos.
int CProgressCtrl::OffsetPos(int nPos) { return static_cast<int>(SendMessage(PBM_DELTAPOS, W(nPos))); }
int CProgressCtrl::SetStep(int nStep) { return static_cast<int>(SendMessage(PBM_SETSTEP, W(nStep))); }
// Advances by the step set with SetStep. Past the maximum, the position starts over from the
// minimum.
int CProgressCtrl::StepIt() { return static_cast<int>(SendMessage(PBM_STEPIT)); }

// ---------------------------------------------------------------------------------------
// CSliderCtrl

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The range, position, line size and page size all live in the trackbar; none are cached here.
    return CWnd::Create(TRACKBAR_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CSliderCtrl::GetRangeMin() const { return static_cast<int>(SendMessage(TBM_GETRANGEMIN)); }
int CSliderCtrl::GetRangeMax() const { return static_cast<int>(SendMessage(TBM_GETRANGEMAX)); }
void CSliderCtrl::GetRange(int& nMin, int& nMax) const
{
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}
// The redraw flag travels in wParam and the value in lParam, for both limits.
void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw)
{
    // Two messages, so that ranges past 16 bits work.
    SendMessage(TBM_SETRANGEMIN, FALSE, nMin);
    // The first message does not redraw, so the control repaints at most once, after both limits
    // are in place.
    SendMessage(TBM_SETRANGEMAX, bRedraw, nMax);
}
int CSliderCtrl::GetPos() const { return static_cast<int>(SendMessage(TBM_GETPOS)); }
// wParam TRUE always redraws the thumb at its new position.
void CSliderCtrl::SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
int CSliderCtrl::GetLineSize() const { return static_cast<int>(SendMessage(TBM_GETLINESIZE)); }
// Each size setter returns the previous size.
int CSliderCtrl::SetLineSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
int CSliderCtrl::GetPageSize() const { return static_cast<int>(SendMessage(TBM_GETPAGESIZE)); }
int CSliderCtrl::SetPageSize(int nSize) { return static_cast<int>(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
// Tick marks appear only when the control has the TBS_AUTOTICKS style.
void CSliderCtrl::SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, W(nFreq)); }
void CSliderCtrl::ClearTics(BOOL bRedraw) { SendMessage(TBM_CLEARTICS, bRedraw); }

// ---------------------------------------------------------------------------------------
// CSpinButtonCtrl

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(UPDOWN_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
// The up-down control wants upper in the low word and lower in the high word, the reverse of the
// progress bar. For example, SetRange(-10, 100) sends low word 100 and high word 0xFFF6.
void CSpinButtonCtrl::SetRange(short nLower, short nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
void CSpinButtonCtrl::SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, W(nLower), nUpper); }
void CSpinButtonCtrl::GetRange(int& nLower, int& nUpper) const
{
    DWORD range = static_cast<DWORD>(SendMessage(UDM_GETRANGE));
    // Casting each word to short restores the sign, so 0xFFF6 reads back as -10.
    nLower = static_cast<short>(HIWORD(range));
    nUpper = static_cast<short>(LOWORD(range));
}
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    // The control writes both limits directly into the caller's ints through the two pointers.
    SendMessage(UDM_GETRANGE32, reinterpret_cast<WPARAM>(&nLower), L(&nUpper));
}
// Only the low 16 bits of nPos are sent. The returned previous position is cast to short so a
// negative position keeps its sign.
int CSpinButtonCtrl::SetPos(int nPos) { return static_cast<int>(static_cast<short>(SendMessage(UDM_SETPOS, 0, MAKELPARAM(nPos, 0)))); }
// The whole reply is returned unsplit: the position is in the low word, and a nonzero high word
// signals an error.
int CSpinButtonCtrl::GetPos() const { return static_cast<int>(static_cast<DWORD>(SendMessage(UDM_GETPOS))); }
int CSpinButtonCtrl::SetPos32(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS32, 0, nPos)); }
int CSpinButtonCtrl::GetPos32(LPBOOL lpbError) const
{
    // The control stores its error flag through lpbError and returns the full 32-bit position.
    return static_cast<int>(SendMessage(UDM_GETPOS32, 0, L(lpbError)));
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    // A null window sends a null handle, which removes the buddy. The previous buddy is returned
    // wrapped by FromHandle.
    return CWnd::FromHandle(reinterpret_cast<HWND>(
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle(reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY))); }
// The base is 10 or 16. The previous base is returned, or 0 if nBase is rejected.
int CSpinButtonCtrl::SetBase(int nBase) { return static_cast<int>(SendMessage(UDM_SETBASE, W(nBase))); }
int CSpinButtonCtrl::GetBase() const { return static_cast<int>(SendMessage(UDM_GETBASE)); }
BOOL CSpinButtonCtrl::SetAccel(int nAccel, UDACCEL* pAccel)
{
    // nAccel is the number of UDACCEL entries that pAccel points to.
    return static_cast<BOOL>(SendMessage(UDM_SETACCEL, W(nAccel), L(pAccel)));
}
UINT CSpinButtonCtrl::GetAccel(int nAccel, UDACCEL* pAccel) const
{
    // Fills at most nAccel entries and returns how many accelerators the control holds.
    return static_cast<UINT>(SendMessage(UDM_GETACCEL, W(nAccel), L(pAccel)));
}

// ---------------------------------------------------------------------------------------
// CDateTimeCtrl

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(DATETIMEPICK_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}
DWORD CDateTimeCtrl::GetTime(LPSYSTEMTIME pTimeDest) const
{
    // Returns GDT_VALID when a time was copied, or GDT_NONE when a DTS_SHOWNONE control has no
    // date chosen.
    return static_cast<DWORD>(SendMessage(DTM_GETSYSTEMTIME, 0, L(pTimeDest)));
}
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    // A null time sends GDT_NONE, which clears the date on a DTS_SHOWNONE control.
    return static_cast<BOOL>(SendMessage(DTM_SETSYSTEMTIME, pTimeNew ? GDT_VALID : GDT_NONE, L(pTimeNew)));
}
// A null format sends a null pointer, which returns the control to its default format.
BOOL CDateTimeCtrl::SetFormat(LPCWSTR pstrFormat) { return static_cast<BOOL>(SendMessage(DTM_SETFORMATW, 0, L(pstrFormat))); }
DWORD CDateTimeCtrl::GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const
{
    // Element 0 receives the minimum and element 1 the maximum. A bound the control does not
    // report keeps its zero value, so the returned GDTR_MIN and GDTR_MAX flags tell which copies
    // are real.
    SYSTEMTIME range[2]{};
    DWORD flags = static_cast<DWORD>(SendMessage(DTM_GETRANGE, 0, L(range)));
    if (pMinRange)
        *pMinRange = range[0];
    if (pMaxRange)
        *pMaxRange = range[1];
    return flags;
}
BOOL CDateTimeCtrl::SetRange(const SYSTEMTIME* pMinRange, const SYSTEMTIME* pMaxRange)
{
    SYSTEMTIME range[2]{};
    // Only the bounds given get a flag. A missing bound is left unflagged, so that side has no
    // limit. For example, passing only a maximum sends flags GDTR_MAX with element 0 all zero.
    WPARAM flags = 0;
    if (pMinRange) {
        range[0] = *pMinRange;
        flags |= GDTR_MIN;
    }
    if (pMaxRange) {
        range[1] = *pMaxRange;
        flags |= GDTR_MAX;
    }
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, flags, L(range)));
}
