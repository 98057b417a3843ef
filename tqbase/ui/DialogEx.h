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

class TQBASE_API CDialogEx : public CDialog
{
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx(int nIDTemplate, CWnd* pParent);
    virtual ~CDialogEx();

    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, unsigned int nCtlColor);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    DECLARE_MESSAGE_MAP()
};

// The control nID of hDlg (a direct child) in hDlg's client coordinates, with left not
// greater than right also in a right-to-left mirrored dialog. (0, 0, 0, 0) when hDlg is
// null or not a window, or has no such child.
TQBASE_API CRect GetCtrlRect(HWND hDlg, unsigned int nID);
