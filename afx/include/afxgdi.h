// SPDX-License-Identifier: MIT
// GDI wrappers: CGdiObject and its pen, brush, font, bitmap and region classes, and CDC,
// the device context.
//
// Ownership. A wrapper owns the handle it created, loaded or was given with Attach, and
// frees it in its destructor (DeleteObject, DeleteDC). While it owns a handle it is the
// handle's permanent wrapper: FromHandle of that handle, on the same thread, gives this
// object. For a handle that no wrapper owns, FromHandle makes a temporary wrapper that
// never frees its handle; the framework deletes temporaries once the message that asked
// for them is done (when the application's loop goes idle; afxwnd.h tells exactly when)
// and when the thread ends, so callers must not keep them past the current message. The
// maps from handles to wrappers are per thread.
//
// Each class's FromHandle gives a wrapper of that class: CBitmap::FromHandle gives the
// permanent CBitmap when one owns the handle, else a temporary CBitmap, also when the
// handle is owned by a wrapper of another class (a plain CGdiObject that attached it).
// The same handle asked for twice before the temporaries are deleted gives the same
// temporary.
//
// Stock objects (GetStockObject) are never deleted: not by temporaries, and not by a
// wrapper that was given one with Attach (DeleteObject then only lets go of it).
//
// Deviations from the usual framework classes, on purpose:
// - Only the members our hosts and libraries use are here.
// - GetSafeHandle, GetSafeHdc must be called on an object: calling a member through a
//   null pointer is undefined in C++, and the compiler removes a null test of `this`.
//   Test the pointer first.
// - Attach refuses (FALSE) a null handle and an object that already holds a handle; the
//   Create and Load functions likewise fail on an object that already holds one, without
//   creating anything.
// - The constructors that create an object (CBrush(COLORREF), CPen(int, int, COLORREF))
//   do not throw when creation fails: the object stays empty (GetSafeHandle() is null).
// - CDC has one DC: m_hAttribDC always equals m_hDC (there is no print preview that would
//   split output and attribute contexts), so every call goes to m_hDC.
// - CDC::DrawText(const CString&, ...) drops DT_MODIFYSTRING (the string is const and
//   its buffer may be shared); use the LPCWSTR form with a buffer of your own for it.
// - CDC::SelectObject(CGdiObject*) with a region selects it as the clipping region and
//   returns null, as the previous clipping region has no handle to give.
#pragma once

#include "afx.h"
#include "afxtypes.h"

class CDC;

class AFX_API CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // The permanent wrapper of hObject, else a temporary CGdiObject for it; null for null.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);

    // Takes ownership of hObject and becomes its permanent wrapper.
    BOOL Attach(HGDIOBJ hObject);
    // Gives up the handle without freeing it; null when there was none.
    HGDIOBJ Detach();
    // Frees the owned handle (a stock object is only let go of). FALSE when there was none
    // or the platform refused.
    BOOL DeleteObject();

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // The object's description (LOGPEN, LOGBRUSH, LOGFONTW, BITMAP...): bytes copied.
    int GetObject(int nCount, LPVOID lpObject) const;
    // The platform's object type (OBJ_BITMAP, OBJ_BRUSH...); 0 when there is no handle.
    UINT GetObjectType() const;

    HGDIOBJ m_hObject = nullptr;

protected:
    // Attaches a handle just created for this object; frees it when that fails.
    BOOL AttachNew(HGDIOBJ hObject);
};

class AFX_API CPen : public CGdiObject
{
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    static CPen* PASCAL FromHandle(HPEN hPen);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
};

class AFX_API CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    static CBrush* PASCAL FromHandle(HBRUSH hBrush);
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class AFX_API CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT hFont);
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont);
    // A font of nPointSize tenths of a point, for pDC (null: the screen), in that DC's
    // mapping mode.
    BOOL CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC = nullptr);
    int GetLogFont(LOGFONTW* pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

class AFX_API CBitmap : public CGdiObject
{
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);

    // Loads a bitmap resource, found by the framework's resource search (the host's
    // resources first, then each extension library's). FALSE when there is none.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCWSTR lpszResourceName);
    // One of the system's predefined bitmaps (OBM_...).
    BOOL LoadOEMBitmap(UINT nIDBitmap);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap);
    // A bitmap in the format of pDC's device (a memory DC's is the one-bit format of
    // the bitmap selected into it, so pass a screen DC for colour).
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
};

class AFX_API CRgn : public CGdiObject
{
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN hRgn);
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2);
    BOOL CreateRectRgnIndirect(LPCRECT lpRect);
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(int x1, int y1, int x2, int y2);
    void SetRectRgn(LPCRECT lpRect);
    // This region becomes pRgn1 combined with pRgn2 by nCombineMode (RGN_AND, RGN_OR,
    // RGN_XOR, RGN_DIFF; RGN_COPY ignores pRgn2). This region must exist already. The
    // result's type (NULLREGION, SIMPLEREGION, COMPLEXREGION), ERROR on failure.
    int CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode);
    int CopyRgn(CRgn* pRgnSrc);
    BOOL EqualRgn(CRgn* pRgn) const;
    int OffsetRgn(int x, int y);
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const;
    int GetRgnBox(LPRECT lpRect) const;
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

class AFX_API CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    CDC() = default;
    // Deletes a DC the object holds: one it created, or one it was given with Attach.
    // Classes that borrow a DC (a window's, a paint DC) detach it before this runs.
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // The permanent wrapper of hDC, else a temporary CDC, which never deletes the DC.
    static CDC* PASCAL FromHandle(HDC hDC);

    BOOL Attach(HDC hDC);
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // A memory DC compatible with pDC's device (null: the screen). It starts with a
    // one-by-one monochrome bitmap selected.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const DEVMODEW* lpInitData);
    // Deletes the DC the object holds. FALSE when there is none.
    BOOL DeleteDC();

    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    int GetDeviceCaps(int nIndex) const;

    // Selection: each gives the object that was selected before, as a wrapper of the same
    // class (its permanent wrapper, else a temporary), and null when selection failed or
    // the argument is null.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    // Selects the region as the clipping region (a copy of it): the region's type, ERROR
    // on failure.
    int SelectObject(CRgn* pRgn);
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Selects a stock object (BLACK_PEN, NULL_BRUSH, DEFAULT_GUI_FONT...).
    CGdiObject* SelectStockObject(int nIndex);
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }

    // Colours and modes
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    int GetBkMode() const;
    int SetBkMode(int nBkMode);
    COLORREF GetTextColor() const;
    COLORREF SetTextColor(COLORREF crColor);
    int GetMapMode() const;
    int SetMapMode(int nMapMode);

    // Clipping
    int GetClipBox(LPRECT lpRect) const;
    int SelectClipRgn(CRgn* pRgn);
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int IntersectClipRect(LPCRECT lpRect);
    int ExcludeClipRect(int x1, int y1, int x2, int y2);
    int ExcludeClipRect(LPCRECT lpRect);

    // Pixels, lines and shapes
    COLORREF GetPixel(int x, int y) const;
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect);

    // Fills the rectangle with the colour by drawing an opaque empty text over it: the
    // usual way, which leaves the DC's background colour set to clr afterwards.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags);
    void DrawFocusRect(LPCRECT lpRect);
    BOOL DrawIcon(int x, int y, HICON hIcon);
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

    // Block transfers
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    int SetStretchBltMode(int nStretchMode);

    // Text. nCount -1: up to the terminator.
    BOOL TextOut(int x, int y, LPCWSTR lpszString, int nCount);
    BOOL TextOut(int x, int y, const CString& str);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount, LPINT lpDxWidths);
    int DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    // DT_MODIFYSTRING is ignored here: a CString's buffer may be shared with other strings.
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(LPCWSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRICW lpMetrics) const;
    UINT SetTextAlign(UINT nFlags);

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;   // always m_hDC
};
