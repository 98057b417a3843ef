// SPDX-License-Identifier: MIT
// The standard controls: CButton, CStatic, CEdit, CListBox, CComboBox, CScrollBar.
// Included by afxwnd.h (hosts include afxwin.h).
//
// Each class is a CWnd that sends the control's messages; it adds no data, so a temporary
// wrapper (GetDlgItem of a control not bound to an object) already has the control's
// class, and an object bound with DDX_Control or SubclassDlgItem is the control's
// permanent wrapper. Create makes a child control of that class with the given ID.
//
// Deviations from the usual framework classes, on purpose:
// - Only the members small utilities use are here (no owner-draw hooks such as DrawItem,
//   MeasureItem or CompareItem, since messages are not reflected to controls).
// - Texts of any length: GetText / GetLBText / GetLine with a CString ask the control
//   for the length first; a bad index gives an empty string (the usual ones assert).
#pragma once

// Included from the middle of afxwnd.h; included first on its own, it brings afxwnd.h
// (which then skips this header) and so still compiles alone.
#include "afxwnd.h"

class AFX_API CButton : public CWnd
{
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2).
    int GetCheck() const;
    void SetCheck(int nCheck);
    // BST_PUSHED, BST_FOCUS and the check state.
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    // The BS_ type (low four bits of the style, BS_TYPEMASK).
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};

class AFX_API CStatic : public CWnd
{
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    HICON SetIcon(HICON hIcon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP hBitmap);
    HBITMAP GetBitmap() const;
};

class AFX_API CEdit : public CWnd
{
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Selection as character positions; the end is the first unselected character.
    void GetSel(int& nStartChar, int& nEndChar) const;
    DWORD GetSel() const;   // start in the low word, end in the high word
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
    void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE);
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    BOOL Undo();
    BOOL CanUndo() const;
    void EmptyUndoBuffer();
    // The most characters the user may type (not a limit for SetWindowText).
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText(static_cast<UINT>(nChars)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL bModified = TRUE);
    void SetPasswordChar(wchar_t ch);
    wchar_t GetPasswordChar() const;
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;
    int LineLength(int nLine = -1) const;
    int LineFromChar(int nIndex = -1) const;
    // The line's text without its line break; the characters copied.
    int GetLine(int nIndex, LPWSTR lpszBuffer, int nMaxLength) const;
    CString GetLine(int nIndex) const;
    int GetFirstVisibleLine() const;
    void LineScroll(int nLines, int nChars = 0);
};

class AFX_API CListBox : public CWnd
{
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    // Single selection: the selected index, LB_ERR (-1) when none.
    int GetCurSel() const;
    int SetCurSel(int nSelect);   // -1 clears it
    // Multiple selection.
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);   // -1: every item
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, LPINT rgIndex) const;
    int AddString(LPCWSTR lpszItem);   // sorted in when the list is LBS_SORT
    int InsertString(int nIndex, LPCWSTR lpszItem);
    int DeleteString(UINT nIndex);    // the count left, or LB_ERR
    void ResetContent();
    int GetText(int nIndex, LPWSTR lpszBuffer) const;   // the buffer holds GetTextLen()+1
    void GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    // Prefix search (case-insensitive) after nStartAfter (-1: from the top), wrapping.
    int FindString(int nStartAfter, LPCWSTR lpszItem) const;
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCWSTR lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    int GetTopIndex() const;
    int SetTopIndex(int nIndex);
    int GetCaretIndex() const;
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE);
    // The width in pixels of every column of a multi-column (LBS_MULTICOLUMN) list box.
    void SetColumnWidth(int cxWidth);
};

class AFX_API CComboBox : public CWnd
{
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int GetCurSel() const;        // CB_ERR (-1) when none
    int SetCurSel(int nSelect);   // -1 clears it (and the edit field)
    int AddString(LPCWSTR lpszString);
    int InsertString(int nIndex, LPCWSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetLBText(int nIndex, LPWSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    int FindString(int nStartAfter, LPCWSTR lpszString) const;
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const;
    int SelectString(int nStartAfter, LPCWSTR lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const;
    int SetItemDataPtr(int nIndex, void* pData);
    // The edit field (CBS_DROPDOWN, CBS_SIMPLE).
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);
    BOOL LimitText(int nMaxChars);
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
};

class AFX_API CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const;
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
};
