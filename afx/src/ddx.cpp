// SPDX-License-Identifier: MIT
// Dialog data exchange and validation (afxdd_.h).
#include "afxwin.h"
#include "afximpl.h"
#include "ddxtext.h"

#include <commctrl.h>
#include <cstdint>
#include <cwchar>

// Moves values between dialog controls and variables in both directions, and on a save checks
// them, telling the user and throwing when one is bad. CDataExchange holds the direction flag and
// the dialog window. The DDX_ functions look up their control through PrepareCtrl or
// PrepareEditCtrl, which record it as the last control touched. A DDV_ call placed right after its
// DDX_ acts on that control: on load it may limit an edit's length, and on save Fail moves the
// focus back to it before throwing CUserException. Number text is read and written by afx_ddx, and
// every whole-number width goes through one 64-bit signed or unsigned pair.
IMPLEMENT_DYNAMIC(CUserException, CException)

void AFXAPI AfxThrowUserException() { throw new CUserException; }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A missing dialog or control ID throws instead of giving null, so no caller has to test the
    // handle.
    HWND hControl = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (hControl == nullptr)
        AfxThrowInvalidArgException();
    // Fail and DDV_MaxChars get no ID of their own and use this one, so each DDV_ call must
    // directly follow the DDX_ call for its control.
    m_idLastControl = static_cast<UINT>(nIDC);
    // Cleared on every call so that an edit flag left from an earlier control never sends
    // EM_SETSEL or EM_LIMITTEXT to a button or a list.
    m_bEditLastControl = FALSE;
    return hControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hControl = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hControl;
}

void CDataExchange::Fail()
{
    // Focus moves only on a save with a recorded control; in every case the function ends by
    // throwing.
    if (m_bSaveAndValidate && m_pDlgWnd != nullptr && m_idLastControl != 0) {
        HWND hControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, static_cast<int>(m_idLastControl));
        if (hControl != nullptr) {
            // WM_NEXTDLGCTL moves the focus the way the dialog manager does (default
            // button included); a window that is no dialog just gets the focus set.
            if (m_pDlgWnd->IsKindOf(RUNTIME_CLASS(CDialog)))
                ::SendMessageW(m_pDlgWnd->m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hControl), TRUE);
            else
                ::SetFocus(hControl);
            // Selecting the whole rejected text lets the user retype it straight away.
            if (m_bEditLastControl)
                ::SendMessageW(hControl, EM_SETSEL, 0, -1);
        }
    }
    // Throwing stops the rest of the exchange, so only the first bad field is reported.
    AfxThrowUserException();
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A wrapper that is already attached is left alone, so running the exchange again does not
    // subclass the control a second time.
    if (rControl.m_hWnd != nullptr)
        return;
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hControl))
        AfxThrowInvalidArgException();
}

namespace {

CString ControlText(HWND hControl)
{
    CString text;
    CWnd::FromHandle(hControl)->GetWindowText(text);
    return text;
}

// Shows the message before Fail moves the focus; Fail always throws, so this never returns.
[[noreturn]] void FailWith(CDataExchange* pDX, LPCWSTR lpszMessage)
{
    AfxMessageBox(lpszMessage, MB_ICONEXCLAMATION);
    pDX->Fail();
}

// Whole numbers of every width go through one pair of functions.
void ExchangeSigned(CDataExchange* pDX, int nIDC, std::int64_t& value, std::int64_t minValue, std::int64_t maxValue)
{
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The parse itself enforces the target's range: "3000000000" for an int fails because it
        // is above INT_MAX, and value is assigned only on success.
        if (!afx_ddx::ParseSigned(ControlText(hControl), minValue, maxValue, value))
            FailWith(pDX, L"Enter an integer.");
    } else {
        // Thirty-two characters hold any int64, since the longest, INT64_MIN, is twenty characters
        // with its sign.
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"%lld", static_cast<long long>(value));
        ::SetWindowTextW(hControl, buffer);
    }
}

void ExchangeUnsigned(CDataExchange* pDX, int nIDC, std::uint64_t& value, std::uint64_t maxValue)
{
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!afx_ddx::ParseUnsigned(ControlText(hControl), maxValue, value))
            FailWith(pDX, L"Enter a positive integer.");
    } else {
        wchar_t buffer[32];
        std::swprintf(buffer, 32, L"%llu", static_cast<unsigned long long>(value));
        ::SetWindowTextW(hControl, buffer);
    }
}

template <class T>
void ExchangeSignedAs(CDataExchange* pDX, int nIDC, T& value, std::int64_t minValue, std::int64_t maxValue)
{
    // Widening is exact for each type used. Narrowing back is exact too, because a successful
    // parse was limited to T's range, and a failed one throws before the next lines.
    std::int64_t wide = value;
    ExchangeSigned(pDX, nIDC, wide, minValue, maxValue);
    value = static_cast<T>(wide);
}

template <class T>
void ExchangeUnsignedAs(CDataExchange* pDX, int nIDC, T& value, std::uint64_t maxValue)
{
    std::uint64_t wide = value;
    ExchangeUnsigned(pDX, nIDC, wide, maxValue);
    value = static_cast<T>(wide);
}

// The controls of a radio group: nIDC's button and those after it up to the next
// control with WS_GROUP.
template <class VISIT>
void ForEachRadioButton(HWND hFirst, VISIT visit)
{
    // Only radio buttons are counted, so a label between them does not shift the numbers: radio,
    // static, radio gives indexes 0 and 1.
    int index = 0;
    for (HWND h = hFirst; h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        // WS_GROUP on the first button starts the group; on any later control it ends the group.
        if (h != hFirst && (::GetWindowLongW(h, GWL_STYLE) & WS_GROUP))
            break;
        if (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (!visit(h, index))
                break;
            ++index;
        }
    }
}

}  // namespace

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(hControl);
    else
        ::SetWindowTextW(hControl, value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value) { ExchangeSignedAs(pDX, nIDC, value, INT_MIN, INT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value) { ExchangeSignedAs(pDX, nIDC, value, LONG_MIN, LONG_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { ExchangeUnsignedAs(pDX, nIDC, value, UINT_MAX); }
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value) { ExchangeUnsignedAs(pDX, nIDC, value, ULONG_MAX); }

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hControl = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        if (!afx_ddx::ParseDouble(ControlText(hControl), value))
            FailWith(pDX, L"Enter a number.");
    } else {
        ::SetWindowTextW(hControl, afx_ddx::FormatDouble(value).c_str());
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hControl, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(hControl, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hFirst = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Stays -1 when no button in the group is checked.
        value = -1;
        ForEachRadioButton(hFirst, [&](HWND h, int index) {
            if (::SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) {
                value = index;
                // Stops at the first checked button.
                return false;
            }
            return true;
        });
    } else {
        ForEachRadioButton(hFirst, [&](HWND h, int index) {
            ::SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
            return true;
        });
    }
}

void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hControl, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hControl, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // The edit field of a drop-down, or the selected item's text of a drop-down list.
        value = ControlText(hControl);
        return;
    }
    // CB_SELECTSTRING with -1 searches the whole list for an item that begins with the text.
    if (::SendMessageW(hControl, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(value))) == CB_ERR) {
        ::SendMessageW(hControl, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        // The low two style bits give the combo box type. A drop-down list has no edit field to
        // hold unmatched text, so it is left with no selection.
        if ((::GetWindowLongW(hControl, GWL_STYLE) & 0x3) != CBS_DROPDOWNLIST)
            ::SetWindowTextW(hControl, value);
    }
}

void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(hControl, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(hControl, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hControl = pDX->PrepareCtrl(nIDC);
    CListBox* pList = static_cast<CListBox*>(CWnd::FromHandle(hControl));
    if (pDX->m_bSaveAndValidate) {
        int nSel = pList->GetCurSel();
        if (nSel == LB_ERR)
            value.Empty();
        else
            pList->GetText(nSel, value);
        return;
    }
    // Like the combo box, this matches an item that begins with value; with no match the selection
    // is cleared.
    if (pList->SelectString(-1, value) == LB_ERR)
        pList->SetCurSel(-1);
}

void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hControl = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(hControl, TBM_GETPOS, 0, 0));
    else
        ::SendMessageW(hControl, TBM_SETPOS, TRUE, value);
}

// ---------------------------------------------------------------------------------------
// Validation

void AFXAPI DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // On load there is nothing to check. Instead, the edit control prepared by the preceding
    // DDX_Text is limited, so the user cannot type more than nChars characters.
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_bEditLastControl && pDX->m_pDlgWnd != nullptr)
            ::SendDlgItemMessageW(pDX->m_pDlgWnd->m_hWnd, static_cast<int>(pDX->m_idLastControl), EM_LIMITTEXT,
                                  static_cast<WPARAM>(nChars), 0);
        return;
    }
    // GetLength counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as
    // two.
    if (value.GetLength() > nChars) {
        wchar_t message[96];
        std::swprintf(message, 96, L"Enter no more than %d characters.", nChars);
        FailWith(pDX, message);
    }
}

namespace {
void CheckSignedRange(CDataExchange* pDX, long long value, long long minVal, long long maxVal)
{
    // Does nothing on load. int and long widen exactly to long long, so a single message format
    // serves both: DDV_MinMaxInt(pDX, 12, 1, 10) on a save shows "Enter an integer between 1 and
    // 10." and throws.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    wchar_t message[128];
    std::swprintf(message, 128, L"Enter an integer between %lld and %lld.", minVal, maxVal);
    FailWith(pDX, message);
}

void CheckUnsignedRange(CDataExchange* pDX, unsigned long long value, unsigned long long minVal,
                        unsigned long long maxVal)
{
    // UINT and DWORD widen exactly to unsigned long long, so the unsigned bounds are printed as
    // given.
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    wchar_t message[128];
    std::swprintf(message, 128, L"Enter an integer between %llu and %llu.", minVal, maxVal);
    FailWith(pDX, message);
}
}  // namespace

void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckSignedRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    CheckSignedRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckUnsignedRange(pDX, value, minVal, maxVal);
}
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    CheckUnsignedRange(pDX, value, minVal, maxVal);
}

void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    // The bounds use the same 15-digit format as the field itself, so a bound of 0.1 prints as
    // "0.1".
    std::wstring message = L"Enter a number between " + afx_ddx::FormatDouble(minVal) + L" and " +
                           afx_ddx::FormatDouble(maxVal) + L".";
    FailWith(pDX, message.c_str());
}
