// SPDX-License-Identifier: MIT
#include "MessageBoxDlg.h"

#include "MessageBoxIds.h"
#include "../dictionary/LibraryTexts.h"

using namespace tqbase::ui;

IMPLEMENT_DYNAMIC(CMessageBoxDlg, CDialog)

BEGIN_MESSAGE_MAP(CMessageBoxDlg, CDialog)
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(kControlOk, OnOkClicked)
    ON_BN_CLICKED(kControlCancel, OnCancelClicked)
    ON_BN_CLICKED(kControlYes, OnYesClicked)
    ON_BN_CLICKED(kControlNo, OnNoClicked)
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {
// A bitmap that never loaded, or whose header cannot be read, gives the zero size that SkinMetrics
// keeps for a missing piece.
Size SizeOf(CBitmap& bitmap)
{
    BITMAP info{};
    if (bitmap.GetSafeHandle() == nullptr || bitmap.GetBitmap(&info) == 0)
        return Size{};
    return Size{info.bmWidth, info.bmHeight};
}

// The rectangle is in screen coordinates, but only its width and height are kept.
Size SizeOf(CWnd& control)
{
    CRect rc;
    control.GetWindowRect(&rc);
    return Size{rc.Width(), rc.Height()};
}

// The button's text in the library's language, where the host chose one and its language
// file has it; otherwise the dialog template's text stays.
void SetLibraryText(CButton& button, tqtext::LibraryText which)
{
    CString text = tqtext::Text(which);
    if (!text.IsEmpty())
        button.SetWindowText(text);
}

void MoveButton(CButton& button, const Rect& rc)
{
    button.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height());
    // Works with PlaceButtons, which hides all four buttons first, so only the buttons of the
    // chosen set end up visible.
    button.ModifyStyle(0, WS_VISIBLE);
}
}  // namespace

CMessageBoxDlg::CMessageBoxDlg(const wchar_t* text, UINT flags)
    : CDialog(kMessageBoxTemplate, nullptr),
      m_nFlags(flags),
      m_strText(text),
      m_pIcon(nullptr),
      m_nMinWidth(kMinBoxWidth),
      m_nMaxWidth(kMaxBoxWidth),
      m_nIconWidth(kIconWidth),
      m_nIconHeight(kIconHeight),
      m_nIconGap(kIconGap),
      m_nMargin(kMargin),
      m_clrBody(RGB(215, 231, 251))
{
    // A bitmap that is not found stays empty: the layout then uses the standard size.
    m_bmpTopLeft.LoadBitmap(kBitmapTopLeft);
    m_bmpTop.LoadBitmap(kBitmapTop);
    m_bmpTopRight.LoadBitmap(kBitmapTopRight);
    m_bmpLeft.LoadBitmap(kBitmapLeft);
    m_bmpRight.LoadBitmap(kBitmapRight);
    m_bmpBottomLeft.LoadBitmap(kBitmapBottomLeft);
    m_bmpBottomRight.LoadBitmap(kBitmapBottomRight);
    m_bmpBottom.LoadBitmap(kBitmapBottom);
    // The bitmaps never change after this: their sizes serve layout, painting and
    // hit-testing alike.
    m_skin = ReadSkinMetrics();
}

CMessageBoxDlg::~CMessageBoxDlg() = default;

void CMessageBoxDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kControlOk, m_btnOK);
    DDX_Control(pDX, kControlCancel, m_btnCancel);
    DDX_Control(pDX, kControlYes, m_btnYes);
    DDX_Control(pDX, kControlNo, m_btnNo);
}

SkinMetrics CMessageBoxDlg::ReadSkinMetrics()
{
    SkinMetrics skin;
    skin.topLeft = SizeOf(m_bmpTopLeft);
    skin.top = SizeOf(m_bmpTop);
    skin.topRight = SizeOf(m_bmpTopRight);
    skin.left = SizeOf(m_bmpLeft);
    skin.right = SizeOf(m_bmpRight);
    skin.bottomLeft = SizeOf(m_bmpBottomLeft);
    skin.bottomRight = SizeOf(m_bmpBottomRight);
    skin.bottom = SizeOf(m_bmpBottom);
    return skin;
}

BOOL CMessageBoxDlg::OnInitDialog()
{
    // This must run first: it runs DoDataExchange, which attaches the button members that the
    // calls below use.
    CDialog::OnInitDialog();
    // A non-null m_pIcon is what LayOutText and OnPaint read as the request for an icon cell.
    m_pIcon = HasIconCell(m_nFlags) ? &m_bmpIcon : nullptr;
    SetLibraryText(m_btnOK, tqtext::LibraryText::ButtonOk);
    SetLibraryText(m_btnYes, tqtext::LibraryText::ButtonYes);
    SetLibraryText(m_btnNo, tqtext::LibraryText::ButtonNo);
    // The order matters. LayOutText sizes and moves the window, PlaceButtons reads the resulting
    // client size, and ShapeWindow cuts the corners from that final size.
    LayOutText(m_skin);
    PlaceButtons(m_skin);
    ShapeWindow();
    return TRUE;
}

void CMessageBoxDlg::LayOutText(const SkinMetrics& skin)
{
    // A template without the text control leaves pText null, and the box is then laid out as for
    // an empty text with kFallbackLineHeight.
    CWnd* pText = GetDlgItem(kControlText);
    // A word wider than the text column (a long path, say) is broken across lines, as a
    // multi-line edit control breaks it, instead of running past the edge where the rest
    // of it could never be seen. Set here rather than in the template, so that a host's
    // own template 7002 gets it too.
    if (pText != nullptr)
        pText->ModifyStyle(0, SS_EDITCONTROL);
    // Measured as one line, in the text control's default context font.
    CSize extent(0, 0);
    TEXTMETRICW metrics{};
    if (pText != nullptr) {
        CDC* pDC = pText->GetDC();
        if (pDC != nullptr) {
            extent = pDC->GetTextExtent(m_strText);
            GetTextMetricsW(pDC->m_hDC, &metrics);
            pText->ReleaseDC(pDC);
        }
    }
    // The first layout estimates the line count from the one-line width. A tmHeight of 0, as left
    // when no context was had, falls back to kFallbackLineHeight.
    const BoxLayout plain =
        LayoutMessageBox(Size{extent.cx, extent.cy}, m_pIcon != nullptr, skin.topLeft.cy, skin.bottomLeft.cy,
                         metrics.tmHeight > 0 ? metrics.tmHeight : kFallbackLineHeight);

    CRect rcWindow;
    GetWindowRect(&rcWindow);
    ContentNeeds needs;
    // This is measured at the first layout's text width. FitBoxToContent changes the box width and
    // the text's height but never the text's left or right, so this height stays valid.
    needs.wrappedTextHeight = pText != nullptr ? WrappedTextHeight(*pText, plain.text.Width()) : 0;
    needs.buttonRowWidth = ButtonRowWidth(m_nFlags, SizeOf(m_btnOK), SizeOf(m_btnYes), SizeOf(m_btnNo));
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // This takes the monitor nearest the window's current rectangle. If its information cannot be
    // read, maxHeight keeps its default and the box is not moved into a work area.
    const bool haveMonitor =
        ::GetMonitorInfoW(::MonitorFromRect(&rcWindow, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE;
    if (haveMonitor)
        needs.maxHeight = monitor.rcWork.bottom - monitor.rcWork.top;
    const BoxLayout layout = FitBoxToContent(plain, needs, skin.topLeft.cy, skin.bottomLeft.cy);

    m_rcIcon.SetRect(layout.iconCell.left, layout.iconCell.top, layout.iconCell.right, layout.iconCell.bottom);
    m_rcText.SetRect(layout.text.left, layout.text.top, layout.text.right, layout.text.bottom);

    // The box stays where it is, unless its bottom would leave the work area.
    int top = rcWindow.top;
    if (haveMonitor)
        top = KeepInWorkArea(top, layout.height, monitor.rcWork.top, monitor.rcWork.bottom);
    CPoint origin(rcWindow.left, top);
    CWnd* pOwner = CWnd::FromHandle(::GetParent(m_hWnd));
    // A child window is moved in its parent's client coordinates and a pop-up in screen
    // coordinates, so the conversion is done only under WS_CHILD.
    if (pOwner != nullptr && (GetStyle() & WS_CHILD))
        pOwner->ScreenToClient(&origin);
    MoveWindow(origin.x, origin.y, layout.width, layout.height, TRUE);

    if (pText != nullptr) {
        pText->MoveWindow(&m_rcText, TRUE);
        pText->SetWindowText(m_strText);
    }
}

int CMessageBoxDlg::WrappedTextHeight(CWnd& text, int width) const
{
    // As the static control draws it: its own font, word-wrapped with over-long words
    // broken (SS_EDITCONTROL), tabs expanded and ampersands taken as mnemonic markers.
    if (m_strText.IsEmpty() || width <= 0)
        return 0;
    CDC* pDC = text.GetDC();
    if (pDC == nullptr)
        return 0;
    // A null font means the control uses the system font, which the fresh context already holds,
    // so nothing is selected then.
    auto font = reinterpret_cast<HGDIOBJ>(text.SendMessage(WM_GETFONT));
    HGDIOBJ old = font != nullptr ? pDC->SelectObject(font) : nullptr;
    CRect rc(0, 0, width, 0);
    // DT_CALCRECT keeps the given width and only sets the bottom to the height the wrapped text
    // needs. Nothing is drawn.
    pDC->DrawText(m_strText, &rc, DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_LEFT);
    if (old != nullptr)
        pDC->SelectObject(old);
    text.ReleaseDC(pDC);
    return rc.Height();
}

void CMessageBoxDlg::PlaceButtons(const SkinMetrics& skin)
{
    // All four buttons start hidden, and MoveButton shows the ones that are placed. The Cancel
    // button is never placed here.
    for (CButton* pButton : {&m_btnOK, &m_btnCancel, &m_btnYes, &m_btnNo})
        pButton->ModifyStyle(WS_VISIBLE, 0);
    CRect rcClient;
    GetClientRect(&rcClient);
    ButtonPlacement placement =
        tqbase::ui::PlaceButtons(m_nFlags, Size{rcClient.Width(), rcClient.Height()}, skin.bottomLeft.cy,
                                 SizeOf(m_btnOK), SizeOf(m_btnYes), SizeOf(m_btnNo));
    if (placement.set == ButtonSet::Ok) {
        MoveButton(m_btnOK, placement.ok);
    } else if (placement.set == ButtonSet::YesNo) {
        MoveButton(m_btnYes, placement.yes);
        MoveButton(m_btnNo, placement.no);
    }
}

void CMessageBoxDlg::ShapeWindow()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    m_rgnWindow.CreateRectRgn(0, 0, rcClient.Width(), rcClient.Height());
    // Each notch pixel is taken out of the full client rectangle one at a time, which gives the
    // corners their stepped cut.
    for (const Point& p : NotchedCornerPixels(rcClient.Width(), rcClient.Height())) {
        CRgn pixel;
        pixel.CreateRectRgn(p.x, p.y, p.x + 1, p.y + 1);
        m_rgnWindow.CombineRgn(&m_rgnWindow, &pixel, RGN_DIFF);
    }
    // The window owns the region from here on.
    SetWindowRgn(static_cast<HRGN>(m_rgnWindow.Detach()), TRUE);
}

BOOL CMessageBoxDlg::OnEraseBkgnd(CDC* pDC)
{
    // The base handler still erases. Returning TRUE marks the background as done, and OnPaint then
    // covers the whole client area from its buffer.
    CDialog::OnEraseBkgnd(pDC);
    return TRUE;
}

// Each code ends the modal loop and becomes DoModal's result, which MyMessageBox returns.
void CMessageBoxDlg::OnOkClicked() { EndDialog(IDOK); }
void CMessageBoxDlg::OnCancelClicked() { EndDialog(IDCANCEL); }
void CMessageBoxDlg::OnYesClicked() { EndDialog(IDYES); }
void CMessageBoxDlg::OnNoClicked() { EndDialog(IDNO); }

HBRUSH CMessageBoxDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // Only the text control is changed; the buttons and every other request keep the base
    // handler's brush.
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == kControlText) {
        // The text stands directly on the body colour.
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return hbr;
}

void CMessageBoxDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    const int width = rcClient.Width();
    const int height = rcClient.Height();

    // Compose everything in a back buffer and copy it in one transfer: no flicker.
    CDC buffer;
    buffer.CreateCompatibleDC(nullptr);
    CBitmap bufferBitmap;
    // The bitmap is made compatible with the paint context, not the memory one. A fresh memory
    // context holds a one-pixel monochrome bitmap, and a bitmap made from it would be monochrome
    // too.
    bufferBitmap.CreateCompatibleBitmap(&dc, width, height);
    CBitmap* pOldBuffer = buffer.SelectObject(&bufferBitmap);

    const SkinMetrics& skin = m_skin;
    SkinPlacement placement = PlaceSkin(skin, width, height);
    struct Piece { SkinPiece where; CBitmap* bitmap; Size size; };
    // The pieces are drawn in this order, so where destinations overlap, a later piece covers an
    // earlier one.
    const Piece pieces[] = {
        {SkinPiece::TopLeft, &m_bmpTopLeft, skin.topLeft},
        {SkinPiece::TopRight, &m_bmpTopRight, skin.topRight},
        {SkinPiece::Top, &m_bmpTop, skin.top},
        {SkinPiece::BottomLeft, &m_bmpBottomLeft, skin.bottomLeft},
        {SkinPiece::BottomRight, &m_bmpBottomRight, skin.bottomRight},
        {SkinPiece::Bottom, &m_bmpBottom, skin.bottom},
        {SkinPiece::Left, &m_bmpLeft, skin.left},
        {SkinPiece::Right, &m_bmpRight, skin.right},
    };
    for (const Piece& piece : pieces) {
        const SkinPlacement::PieceDraw& draw = placement[piece.where];
        // Missing pieces are skipped, and so are destinations squeezed to nothing, as when the box
        // is narrower than its two corners. The body fill covers their place.
        if (!draw.present || draw.dest.Width() <= 0 || draw.dest.Height() <= 0)
            continue;
        CDC pieceDC;
        pieceDC.CreateCompatibleDC(&buffer);
        CBitmap* pOld = pieceDC.SelectObject(piece.bitmap);
        // Corners are copied at their own size, while edges are stretched, for example a top piece
        // 7 pixels wide across a 200-pixel gap between the corners.
        if (draw.dest.Width() == piece.size.cx && draw.dest.Height() == piece.size.cy)
            buffer.BitBlt(draw.dest.left, draw.dest.top, piece.size.cx, piece.size.cy, &pieceDC, 0, 0, SRCCOPY);
        else
            buffer.StretchBlt(draw.dest.left, draw.dest.top, draw.dest.Width(), draw.dest.Height(), &pieceDC, 0, 0,
                              piece.size.cx, piece.size.cy, SRCCOPY);
        // The piece is deselected before pieceDC is destroyed, so the skin bitmap is not left
        // inside a deleted context.
        pieceDC.SelectObject(pOld);
    }
    // The body and every gap that the present pieces leave get the body colour, including the
    // standard-size place of a missing piece.
    for (const Rect& rc : placement.BodyFillRects()) {
        CRect fill(rc.left, rc.top, rc.right, rc.bottom);
        buffer.FillSolidRect(&fill, m_clrBody);
    }
    if (m_pIcon != nullptr) {
        HICON hIcon = LoadIconW(nullptr, IDI_ERROR);
        // The icon is centred on the text rectangle, not on the icon cell, and never above the
        // text's top. Text 20 high with an icon 32 high gives an offset of -6, which is clamped to
        // 0.
        int top = m_rcText.top + (m_rcText.Height() - static_cast<int>(m_nIconHeight)) / 2;
        if (top < m_rcText.top)
            top = m_rcText.top;
        DrawIconEx(buffer.m_hDC, m_rcIcon.left, top, hIcon, static_cast<int>(m_nIconWidth),
                   static_cast<int>(m_nIconHeight), 0, nullptr, DI_NORMAL);
    }

    dc.BitBlt(0, 0, width, height, &buffer, 0, 0, SRCCOPY);
    // bufferBitmap is destroyed before buffer, in reverse order of declaration, and a bitmap still
    // selected into a context cannot be deleted. So the old bitmap goes back first.
    buffer.SelectObject(pOldBuffer);
}

LRESULT CMessageBoxDlg::OnNcHitTest(CPoint point)
{
    // The base result is kept for points outside the band. Inside it, HTCAPTION lets the system
    // drag the captionless box.
    LRESULT hit = CDialog::OnNcHitTest(point);
    ScreenToClient(&point);
    int topHeight = EffectiveTopHeight(m_skin.topLeft.cy);
    return IsInDragBand(point.y, topHeight) ? HTCAPTION : hit;
}

BOOL CMessageBoxDlg::PreTranslateMessage(MSG* pMsg)
{
    // The high bit of GetKeyState is set while Ctrl is held. 'C' is the virtual-key code of the C
    // key.
    if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) &&
        (pMsg->wParam == 'C' || pMsg->wParam == VK_INSERT)) {
        CopyTextToClipboard();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CMessageBoxDlg::CopyTextToClipboard() const
{
    // This fails while another window holds the clipboard, and nothing is copied then.
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    // There is one more character for the terminator that CF_UNICODETEXT needs: "abc" takes 4 × 2
    // = 8 bytes.
    size_t bytes = (static_cast<size_t>(m_strText.GetLength()) + 1) * sizeof(wchar_t);
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (hText != nullptr) {
        void* p = ::GlobalLock(hText);
        memcpy(p, static_cast<const wchar_t*>(m_strText), bytes);
        ::GlobalUnlock(hText);
        // On success the clipboard owns the memory. On failure it is still ours and is freed.
        if (::SetClipboardData(CF_UNICODETEXT, hText) == nullptr)
            ::GlobalFree(hText);
    }
    ::CloseClipboard();
}
