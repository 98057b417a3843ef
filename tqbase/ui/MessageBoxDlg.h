// SPDX-License-Identifier: MIT
// The skinned window behind MyMessageBox: a captionless dialog (template 7002) painted
// from eight skin bitmaps and a body colour, with notched corners, dragged by its top band
// and sized to its text and button set.
//
// Choices of ours where the layout alone gives no answer:
// - An empty text (or a null pointer) opens a box of the minimum width with room for the
//   two spare lines at the text control's font height.
// - A skin bitmap that cannot be loaded (say a host replaced one with a resource that is
//   not a bitmap) is taken at its standard size for the layout and not drawn; the body
//   colour fills its place.
// - The icon cell, reserved by MB_ICONERROR (0x10), shows the system's error icon.
// - The box is widened until its buttons fit with a margin, grows until its text fits
//   word-wrapped, and never gets taller than the work area of its monitor, whose bottom
//   it does not pass (see MessageBoxGeometry.h).
// - Ctrl+C and Ctrl+Insert copy the text to the clipboard, as the system's own message
//   box does; nothing else changes.
#pragma once

#include <afxwin.h>

#include "MessageBoxGeometry.h"

class CMessageBoxDlg : public CDialog
{
    DECLARE_DYNAMIC(CMessageBoxDlg)
public:
    CMessageBoxDlg(const wchar_t* text, UINT flags);
    ~CMessageBoxDlg() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL OnEraseBkgnd(CDC* pDC);
    void OnOkClicked();
    void OnCancelClicked();
    void OnYesClicked();
    void OnNoClicked();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint();
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    tqbase::ui::SkinMetrics ReadSkinMetrics();
    void LayOutText(const tqbase::ui::SkinMetrics& skin);
    int WrappedTextHeight(CWnd& text, int width) const;
    void PlaceButtons(const tqbase::ui::SkinMetrics& skin);
    void ShapeWindow();
    void CopyTextToClipboard() const;

public:
    UINT m_nFlags;
    CString m_strText;
    CBitmap* m_pIcon;
    CRect m_rcText;
    CRect m_rcIcon;
    CBitmap m_bmpIcon;
    UINT m_nMinWidth;
    UINT m_nMaxWidth;
    UINT m_nIconWidth;
    UINT m_nIconHeight;
    UINT m_nIconGap;
    UINT m_nMargin;
    CBitmap m_bmpTopLeft;
    CBitmap m_bmpTop;
    CBitmap m_bmpTopRight;
    CBitmap m_bmpLeft;
    CBitmap m_bmpRight;
    CBitmap m_bmpBottomLeft;
    CBitmap m_bmpBottomRight;
    CBitmap m_bmpBottom;
    COLORREF m_clrBody;
    CRgn m_rgnWindow;
    CButton m_btnOK;
    CButton m_btnCancel;
    CButton m_btnYes;
    CButton m_btnNo;

private:
    tqbase::ui::SkinMetrics m_skin;   // sizes of the loaded skin bitmaps (0 x 0: missing)
};
