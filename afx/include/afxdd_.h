// SPDX-License-Identifier: MIT
// Dialog data exchange and validation: DoDataExchange's DDX_ and DDV_ calls, run by
// UpdateData. Included by afxwnd.h (hosts include afxwin.h).
//
//     void CSettingsDlg::DoDataExchange(CDataExchange* pDX)
//     {
//         DDX_Text(pDX, IDC_NAME, m_name);
//         DDV_MaxChars(pDX, m_name, 40);
//         DDX_Text(pDX, IDC_PORT, m_port);
//         DDV_MinMaxInt(pDX, m_port, 1, 65535);
//     }
//
// With pDX->m_bSaveAndValidate FALSE (UpdateData(FALSE), OnInitDialog) the members go to
// the controls; with TRUE (UpdateData(), OnOK) the controls go to the members and are
// checked. A check that fails shows a message (AfxMessageBox, MB_ICONEXCLAMATION), puts
// the focus back on the control (its text selected, for an edit control), and calls
// pDX->Fail(), which throws CUserException*: UpdateData returns FALSE and OnOK keeps the
// dialog open. A DDV_ call checks the control of the DDX_ call just before it.
//
// Deviations from the usual framework, on purpose:
// - Numbers are read strictly (ddxtext.h in the sources): blanks around them are
//   allowed, other characters and values past the member's type are not; an unsigned
//   member (UINT, DWORD) rejects a minus sign rather than wrapping it. Doubles use '.'.
// - The messages are fixed English texts ("Enter an integer between 1 and 65535."); a
//   host that wants them translated or in its own box overrides CWinApp::DoMessageBox,
//   through which every AfxMessageBox goes.
// - A control ID that the dialog lacks throws CInvalidArgException* (UpdateData then
//   returns FALSE) instead of asserting.
#pragma once

// Included from the middle of afxwnd.h; included first on its own, it brings afxwnd.h
// (which then skips this header) and so still compiles alone.
#include "afxwnd.h"

class AFX_API CUserException : public CException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() : CException(TRUE) {}
};

// Throws a CUserException*: the user has been told already, nothing more to report.
[[noreturn]] AFX_API void AFXAPI AfxThrowUserException();

class AFX_API CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);
    BOOL m_bSaveAndValidate;   // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;
    UINT m_idLastControl = 0;         // the control of the last DDX_ call
    BOOL m_bEditLastControl = FALSE;  // it is an edit control (its text gets selected)

    // The control's window, remembered for DDV_ calls and Fail; throws
    // CInvalidArgException* when the dialog has none.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus back on the last prepared control and throws CUserException*.
    [[noreturn]] void Fail();
};

// Binds rControl to the dialog's control nIDC (subclassing it) the first time.
AFX_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// An edit control's (or any control's) text as a string or a number.
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
AFX_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// A check box: BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
AFX_API void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons starting at nIDC (the one with WS_GROUP) and running to the
// next WS_GROUP control: the checked one's index, -1 when none is.
AFX_API void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Combo and list boxes: the selected index (-1 none), or its text. Loading a text selects
// the first item that starts with it (case-insensitive); a drop-down combo with no such
// item shows the text in its edit field.
AFX_API void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
AFX_API void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
AFX_API void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
AFX_API void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// A slider's (trackbar's) position.
AFX_API void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value);

// Validation, when saving (DDV_MaxChars also limits the edit control when loading).
AFX_API void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
AFX_API void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
AFX_API void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
AFX_API void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
AFX_API void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
AFX_API void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
