// SPDX-License-Identifier: MIT
// A dialog base for hosts that paint their own dialog backgrounds, and the rectangle of a
// dialog's control in the dialog's client coordinates.
//
// CDialogEx answers every control-colour request, the dialog's own background included,
// with the stock hollow brush: controls and dialog get no background fill from a brush,
// and a derived dialog that does not paint its background shows what lay beneath it. It
// is a small class of this library and not the larger dialog class of the same name that
// some framework versions carry; a host cannot use both under this name.
#pragma once

#include <afxwin.h>

#include "../frame/TQExport.h"

// A dialog whose controls and background get no brush fill (see above).
class TQBASE_API CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)
public:
    // A dialog from template nIDTemplate (found through the host's resource search) with
    // the parent pParent (null: the usual rule, the host's main window).
    CDialogEx(int nIDTemplate, CWnd* pParent);
    virtual ~CDialogEx();

    // Every control-colour request: the stock hollow brush, so nothing is filled.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, unsigned int nCtlColor);

protected:
    // The framework's data exchange; binds nothing itself.
    virtual void DoDataExchange(CDataExchange* pDX);
    DECLARE_MESSAGE_MAP()
};

// The control nID of hDlg (a direct child) in hDlg's client coordinates, with left not
// greater than right also in a right-to-left mirrored dialog. (0, 0, 0, 0) when hDlg is
// null or not a window, or has no such child.
TQBASE_API CRect GetCtrlRect(HWND hDlg, unsigned int nID);
