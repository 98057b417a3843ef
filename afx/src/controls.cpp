// SPDX-License-Identifier: MIT
// The standard controls: each member sends the control's own message.
#include "afxwin.h"
#include "afximpl.h"

// Wraps the standard window controls (button, static, edit, list box, combo box and scroll bar).
// Each Create hands the system class name to CWnd::Create, and most other members send that
// control's own message and cast the reply. The CString overloads first ask for a length, size a
// buffer, fetch into it and then clamp the count before fixing the string length. The scroll bar
// uses the scroll API on its own window instead of messages. No member keeps state; everything
// lives in the control window.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {
WPARAM W(int n) { return static_cast<WPARAM>(n); }
// Unlike the common-controls file, L here takes only strings; other pointers are cast at each
// call.
LPARAM L(LPCWSTR p) { return reinterpret_cast<LPARAM>(p); }
}  // namespace

// ---------------------------------------------------------------------------------------
// CButton

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The caption becomes the window text; the style bits choose push button, check box, radio
    // button and so on.
    return CWnd::Create(L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Returns a BST_ value: unchecked, checked or indeterminate.
int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, W(nCheck)); }
UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }
// Highlights or un-highlights the button as if pressed; it does not change the check state.
void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }
// Read from the window style, not by message. BS_TYPEMASK keeps only the button-type bits and
// drops flags such as alignment.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetWindowLongW(m_hWnd, GWL_STYLE)) & BS_TYPEMASK; }
// The style travels in wParam and the redraw flag in lParam.
void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
HICON CButton::SetIcon(HICON hIcon)
{
    // The image type in wParam tells BM_SETIMAGE how to read the handle. The previous image of
    // that type is returned.
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
}
HICON CButton::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON)); }
HBITMAP CButton::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CButton::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP)); }

// ---------------------------------------------------------------------------------------
// CStatic

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}
HICON CStatic::SetIcon(HICON hIcon)
{
    // STM_SETICON takes the icon in wParam, whereas STM_SETIMAGE takes the type in wParam and the
    // handle in lParam.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
}
HBITMAP CStatic::GetBitmap() const { return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, IMAGE_BITMAP)); }

// ---------------------------------------------------------------------------------------
// CEdit

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD start = 0, end = 0;
    // The two pointers receive full 32-bit positions, which avoids the 16-bit packing of the DWORD
    // overload.
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    nStartChar = static_cast<int>(start);
    nEndChar = static_cast<int>(end);
}
// Start is in the low word and end in the high word, so positions past 65535 do not fit.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(SendMessage(EM_GETSEL)); }
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    // Start -1 removes the selection; start 0 with end -1 selects all the text.
    SendMessage(EM_SETSEL, W(nStartChar), nEndChar);
    // Without EM_SCROLLCARET the new selection may stay out of view.
    if (!bNoScroll)
        SendMessage(EM_SCROLLCARET);
}
void CEdit::SetSel(DWORD dwSelection, BOOL bNoScroll)
{
    // The words are sign-extended through short, so 0xFFFF becomes -1. For example, MAKELONG(0,
    // -1) unpacks to start 0 and end -1, which selects all the text.
    SetSel(static_cast<int>(static_cast<short>(LOWORD(dwSelection))), static_cast<int>(static_cast<short>(HIWORD(dwSelection))), bNoScroll);
}
// bCanUndo in wParam decides whether the replacement can be undone.
void CEdit::ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo) { SendMessage(EM_REPLACESEL, bCanUndo, L(lpszNewText)); }
void CEdit::Clear() { SendMessage(WM_CLEAR); }
void CEdit::Copy() { SendMessage(WM_COPY); }
void CEdit::Cut() { SendMessage(WM_CUT); }
void CEdit::Paste() { SendMessage(WM_PASTE); }
BOOL CEdit::Undo() { return static_cast<BOOL>(SendMessage(EM_UNDO)); }
BOOL CEdit::CanUndo() const { return static_cast<BOOL>(SendMessage(EM_CANUNDO)); }
void CEdit::EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
void CEdit::SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
UINT CEdit::GetLimitText() const { return static_cast<UINT>(SendMessage(EM_GETLIMITTEXT)); }
BOOL CEdit::SetReadOnly(BOOL bReadOnly) { return static_cast<BOOL>(SendMessage(EM_SETREADONLY, bReadOnly)); }
BOOL CEdit::GetModify() const { return static_cast<BOOL>(SendMessage(EM_GETMODIFY)); }
void CEdit::SetModify(BOOL bModified) { SendMessage(EM_SETMODIFY, bModified); }
void CEdit::SetPasswordChar(wchar_t ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
wchar_t CEdit::GetPasswordChar() const { return static_cast<wchar_t>(SendMessage(EM_GETPASSWORDCHAR)); }
int CEdit::GetLineCount() const { return static_cast<int>(SendMessage(EM_GETLINECOUNT)); }
// Line -1 means the caret's line. Returns -1 if the line number is past the last line.
int CEdit::LineIndex(int nLine) const { return static_cast<int>(SendMessage(EM_LINEINDEX, W(nLine))); }
// EM_LINELENGTH takes a character index, not a line number; GetLine passes the index of the line's
// first character.
int CEdit::LineLength(int nLine) const { return static_cast<int>(SendMessage(EM_LINELENGTH, W(nLine))); }
int CEdit::LineFromChar(int nIndex) const { return static_cast<int>(SendMessage(EM_LINEFROMCHAR, W(nIndex))); }
int CEdit::GetFirstVisibleLine() const { return static_cast<int>(SendMessage(EM_GETFIRSTVISIBLELINE)); }
// The control takes characters in wParam and lines in lParam, the reverse of this method's
// parameter order.
void CEdit::LineScroll(int nLines, int nChars) { SendMessage(EM_LINESCROLL, W(nChars), nLines); }

int CEdit::GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const
{
    if (lpszBuffer == nullptr || nMaxLength <= 0)
        return 0;
    // EM_GETLINE reads the buffer's size from its first word.
    if (nMaxLength > 0xFFFF)
        nMaxLength = 0xFFFF;
    *reinterpret_cast<WORD*>(lpszBuffer) = static_cast<WORD>(nMaxLength);
    // Returns the number of characters copied. EM_GETLINE does not add a terminator, so the caller
    // must use the count.
    return static_cast<int>(SendMessage(EM_GETLINE, W(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}

CString CEdit::GetLine(int nIndex) const
{
    CString line;
    int nStart = LineIndex(nIndex);
    // A negative index is refused here because LineIndex(-1) would give the caret's line, not an
    // error.
    if (nIndex < 0 || nStart < 0)
        return line;
    int nLength = LineLength(nStart);
    // An empty line returns at once, without sending EM_GETLINE.
    if (nLength <= 0)
        return line;
    // At least one character's room: EM_GETLINE takes the size from the buffer's first word.
    LPWSTR p = line.GetBuffer(nLength + 1);
    int nGot = GetLine(nIndex, p, nLength + 1);
    // Clamping to 0..nLength also places the terminator that EM_GETLINE leaves out. For example,
    // the line "abc" has nLength 3 and a room of 4, nGot is 3, and the string ends after "c".
    line.ReleaseBuffer(nGot < 0 ? 0 : (nGot > nLength ? nLength : nGot));
    return line;
}

// ---------------------------------------------------------------------------------------
// CListBox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, W(nSelect))); }
int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, W(nIndex))); }
// LB_SETSEL takes the flag in wParam and the index in lParam. Index -1 applies the flag to every
// item in a multi-select list.
int CListBox::SetSel(int nIndex, BOOL bSelect) { return static_cast<int>(SendMessage(LB_SETSEL, bSelect, nIndex)); }
int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
int CListBox::GetSelItems(int nMaxItems, LPINT rgIndex) const
{
    // Fills at most nMaxItems indices and returns how many were written, or LB_ERR for a
    // single-selection list.
    return static_cast<int>(SendMessage(LB_GETSELITEMS, W(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}
// In a sorted list box the string is placed in sort order. The return is its index, or LB_ERR or
// LB_ERRSPACE.
int CListBox::AddString(LPCWSTR lpszItem) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, L(lpszItem))); }
int CListBox::InsertString(int nIndex, LPCWSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_INSERTSTRING, W(nIndex), L(lpszItem)));
}
int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }
void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }
int CListBox::GetText(int nIndex, LPWSTR lpszBuffer) const
{
    return static_cast<int>(SendMessage(LB_GETTEXT, W(nIndex), reinterpret_cast<LPARAM>(lpszBuffer)));
}
void CListBox::GetText(int nIndex, CString& rString) const
{
    int nLength = GetTextLen(nIndex);
    // Both an empty item (0) and LB_ERR (-1) leave the string empty without fetching.
    if (nLength <= 0) {
        rString.Empty();
        return;
    }
    // LB_GETTEXT takes no buffer size, so the length is read first and the buffer sized from it. A
    // negative reply gives an empty string.
    int nGot = GetText(nIndex, rString.GetBuffer(nLength));
    rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}
int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, W(nIndex))); }
int CListBox::FindString(int nStartAfter, LPCWSTR lpszItem) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRING, W(nStartAfter), L(lpszItem)));
}
int CListBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const
{
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, W(nIndexStart), L(lpszFind)));
}
int CListBox::SelectString(int nStartAfter, LPCWSTR lpszItem)
{
    return static_cast<int>(SendMessage(LB_SELECTSTRING, W(nStartAfter), L(lpszItem)));
}
// LB_ERR comes back on a bad index, which cannot be told apart from stored data of the same value.
DWORD_PTR CListBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, W(nIndex))); }
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(LB_SETITEMDATA, W(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CListBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CListBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
int CListBox::GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
int CListBox::SetTopIndex(int nIndex) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, W(nIndex))); }
void CListBox::SetColumnWidth(int cxWidth) { SendMessage(LB_SETCOLUMNWIDTH, W(cxWidth)); }
int CListBox::GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
int CListBox::SetCaretIndex(int nIndex, BOOL bScroll)
{
    // The control's flag means "partial visibility is enough", so bScroll TRUE sends 0 to scroll
    // the item fully into view.
    return static_cast<int>(SendMessage(LB_SETCARETINDEX, W(nIndex), bScroll ? 0 : 1));
}

// ---------------------------------------------------------------------------------------
// CComboBox

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, W(nSelect))); }
int CComboBox::AddString(LPCWSTR lpszString) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, L(lpszString))); }
int CComboBox::InsertString(int nIndex, LPCWSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_INSERTSTRING, W(nIndex), L(lpszString)));
}
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }
void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }
int CComboBox::GetLBText(int nIndex, LPWSTR lpszText) const
{
    return static_cast<int>(SendMessage(CB_GETLBTEXT, W(nIndex), reinterpret_cast<LPARAM>(lpszText)));
}
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // As in CListBox::GetText, the length sizes the buffer because CB_GETLBTEXT takes no size. An
    // empty item or CB_ERR yields an empty string.
    int nLength = GetLBTextLen(nIndex);
    if (nLength <= 0) {
        rString.Empty();
        return;
    }
    int nGot = GetLBText(nIndex, rString.GetBuffer(nLength));
    rString.ReleaseBuffer(nGot < 0 ? 0 : nGot);
}
int CComboBox::GetLBTextLen(int nIndex) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, W(nIndex))); }
int CComboBox::FindString(int nStartAfter, LPCWSTR lpszString) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRING, W(nStartAfter), L(lpszString)));
}
int CComboBox::FindStringExact(int nIndexStart, LPCWSTR lpszFind) const
{
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, W(nIndexStart), L(lpszFind)));
}
int CComboBox::SelectString(int nStartAfter, LPCWSTR lpszString)
{
    return static_cast<int>(SendMessage(CB_SELECTSTRING, W(nStartAfter), L(lpszString)));
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, W(nIndex))); }
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    return static_cast<int>(SendMessage(CB_SETITEMDATA, W(nIndex), static_cast<LPARAM>(dwItemData)));
}
void* CComboBox::GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
int CComboBox::SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData)); }
// Start is in the low word and end in the high word of the edit part's selection.
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar)
{
    // Both positions are packed into 16-bit words. Start -1 removes the selection, and end -1 runs
    // to the end of the text.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}
BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, W(nMaxChars))); }
// Only combo boxes with a drop-down list respond to this.
void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }

// ---------------------------------------------------------------------------------------
// CScrollBar

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}
// SB_CTL works on the window itself as a scroll bar control, not on a window's built-in bars.
int CScrollBar::GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
void CScrollBar::GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const { ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos); }
void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
}
