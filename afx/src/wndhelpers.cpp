// SPDX-License-Identifier: MIT
// CWnd's helpers for the children of a dialog, timers, and CCmdUI for menu items.
#include "afxwin.h"
#include "afximpl.h"

// Returns the number of characters copied, not counting the terminator.
int CWnd::GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const
{
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    // A missing control gives an empty string and 0; otherwise the text is read through the
    // control's wrapper.
    HWND hItem = ::GetDlgItem(m_hWnd, nID);
    if (hItem == nullptr) {
        rString.Empty();
        return 0;
    }
    CWnd::FromHandle(hItem)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const
{
    // IDs are scanned in order and the first checked one is returned. The result is 0 when none is
    // checked or when first is greater than last, and indeterminate buttons do not count.
    for (int nID = nIDFirstButton; nID <= nIDLastButton; ++nID) {
        if (::IsDlgButtonChecked(m_hWnd, nID) == BST_CHECKED)
            return nID;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendDlgItemMessageW(m_hWnd, nID, message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    // With a null callback, the timer posts WM_TIMER to this window.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

void CWnd::DragAcceptFiles(BOOL bAccept) { ::DragAcceptFiles(m_hWnd, bAccept); }

// ---------------------------------------------------------------------------------------
// CCmdUI for menu items (by position in m_pMenu)

void CCmdUI::Enable(BOOL bOn)
{
    // A menu item is addressed by its position, and a control is enabled or disabled as a window.
    // m_bEnableChanged is set even when there is neither, because DoUpdate reads it to see whether
    // the handler chose a state.
    if (m_pMenu != nullptr)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther != nullptr)
        m_pOther->EnableWindow(bOn);
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    // Any nonzero value checks a menu item; a control gets the value as given, so 2 passes on
    // unchanged.
    if (m_pMenu != nullptr)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther != nullptr)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck));
}

void CCmdUI::SetRadio(BOOL bOn)
{
    // A control gets a plain check, since radio marks exist only on menu items.
    if (m_pMenu == nullptr) {
        SetCheck(bOn ? 1 : 0);
        return;
    }
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    // Only the type bits are read and written, so the item's ID, state and text stay as they are.
    info.fMask = MIIM_FTYPE;
    if (m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE)) {
        info.fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    }
    SetCheck(bOn ? 1 : 0);
}

void CCmdUI::SetText(LPCWSTR lpszText)
{
    if (m_pMenu != nullptr) {
        // Only the text changes; the item keeps its ID, state and type.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        // A null text becomes empty for a menu item.
        info.dwTypeData = const_cast<LPWSTR>(lpszText ? lpszText : L"");
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
    } else if (m_pOther != nullptr) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (pTarget == nullptr)
        return FALSE;
    // Reset before each update, so the fallback below runs only when this target's handler left
    // enablement alone.
    m_bEnableChanged = FALSE;
    BOOL bHandled = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (!bHandled && bDisableIfNoHandler && !m_bEnableChanged) {
        // No update handler: enabled exactly when some command handler exists.
        AFX_CMDHANDLERINFO* pAnyInfo = reinterpret_cast<AFX_CMDHANDLERINFO*>(this);
        // The pointer serves only as a non-null marker: OnCmdMsg then reports whether a plain
        // command entry (code 0) exists, without calling it.
        Enable(pTarget->OnCmdMsg(m_nID, 0, nullptr, pAnyInfo));
    }
    return bHandled;
}
