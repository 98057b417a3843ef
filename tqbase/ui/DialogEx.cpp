// SPDX-License-Identifier: MIT
#include "DialogEx.h"

IMPLEMENT_RUNTIMECLASS(CDialogEx, CDialog, 0xFFFF, nullptr, nullptr)

BEGIN_MESSAGE_MAP(CDialogEx, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogEx::CDialogEx(int nIDTemplate, CWnd* pParent) : CDialog(static_cast<UINT>(nIDTemplate), pParent) {}

CDialogEx::~CDialogEx() = default;

void CDialogEx::DoDataExchange(CDataExchange*) {}

HBRUSH CDialogEx::OnCtlColor(CDC* pDC, CWnd* pWnd, unsigned int nCtlColor)
{
    // The base handler sets the default colours on the context; its brush is not used.
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

CRect GetCtrlRect(HWND hDlg, unsigned int nID)
{
    if (hDlg == nullptr || !::IsWindow(hDlg))
        return CRect(0, 0, 0, 0);
    HWND hControl = ::GetDlgItem(hDlg, static_cast<int>(nID));
    if (hControl == nullptr || !::IsWindow(hControl))
        return CRect(0, 0, 0, 0);
    CRect rc;
    ::GetWindowRect(hControl, &rc);
    // Both corners, then left and right exchanged back in a mirrored dialog.
    CWnd::FromHandle(hDlg)->ScreenToClient(&rc);
    return rc;
}
