// SPDX-License-Identifier: MIT
// GDI wrappers and CDC: ownership, handle maps and the drawing calls.
#include "afxwin.h"
#include "afximpl.h"
#include "handlemap.h"

#include <cstdlib>
#include <cwchar>

// Wraps GDI objects and device contexts in framework objects and keeps per-thread maps from each
// handle to its wrapper. An object that creates, loads or attaches a handle becomes its permanent
// wrapper and frees the handle when it is destroyed; stock objects are only let go. FromHandle
// returns that permanent wrapper, or else a temporary one that the thread's maps own and that
// never frees the handle. Pens, brushes, fonts, bitmaps and regions keep their temporaries in a
// map per class, while the permanent wrappers of every GDI class share one map. CDC's SelectObject
// overloads turn the handle that GDI gives back into such a wrapper, so the result lasts only
// until AfxDeleteTempGdiMaps deletes the temporaries or the thread ends.
IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// The thread's GDI handle maps. `objects` holds the permanent wrapper of every owned GDI
// handle, whatever its class, and the temporaries that CGdiObject::FromHandle makes; the
// class maps hold only the temporaries of their class's FromHandle, so that each class
// gets wrappers of its own class.
struct GdiMaps
{
    // CGdiObject::Attach and Detach keep their permanent entries here alone, so a typed FromHandle
    // looks here first and then checks the class of what it finds.
    CHandleMap<HGDIOBJ, CGdiObject> objects;
    CHandleMap<HGDIOBJ, CPen> pens;
    CHandleMap<HGDIOBJ, CBrush> brushes;
    CHandleMap<HGDIOBJ, CFont> fonts;
    CHandleMap<HGDIOBJ, CBitmap> bitmaps;
    CHandleMap<HGDIOBJ, CRgn> regions;
    // DCs have their own map for both kinds of entry; CDC::Attach and Detach keep its permanent
    // entries.
    CHandleMap<HDC, CDC> dcs;

    // Deletes the temporaries (all, or those that only messages were given); `detachGdi`
    // and `detachDC` take their handles first.
    template <class DETACH_GDI, class DETACH_DC>
    void DeleteTemporary(DETACH_GDI detachGdi, DETACH_DC detachDC, TemporaryScope scope = TemporaryScope::All)
    {
        objects.DeleteTemporary(detachGdi, scope);
        pens.DeleteTemporary(detachGdi, scope);
        brushes.DeleteTemporary(detachGdi, scope);
        fonts.DeleteTemporary(detachGdi, scope);
        bitmaps.DeleteTemporary(detachGdi, scope);
        regions.DeleteTemporary(detachGdi, scope);
        // Only this map gets the DC detacher, because its entries are CDC objects rather than
        // CGdiObject ones.
        dcs.DeleteTemporary(detachDC, scope);
    }

    // Counts only temporaries across all seven maps; permanent wrappers belong to their owners and
    // are not counted.
    int TemporaryCount() const
    {
        return objects.TemporaryCount() + pens.TemporaryCount() + brushes.TemporaryCount() +
               fonts.TemporaryCount() + bitmaps.TemporaryCount() + regions.TemporaryCount() +
               dcs.TemporaryCount();
    }

    // The thread is ending. Temporaries are never permanent, so clearing their handle is
    // all there is to detaching them, and it does not come back to the maps.
    ~GdiMaps()
    {
        // Once this body has emptied the temporary maps, each CHandleMap member's own destructor
        // runs its DeleteTemporary over an empty map, so Detach is never called during teardown.
        DeleteTemporary([](CGdiObject* p) { p->m_hObject = nullptr; },
                        [](CDC* p) { p->m_hDC = p->m_hAttribDC = nullptr; });
    }
};

// Each thread gets its own GdiMaps from CThreadData. Get can return null, and every caller here
// handles that: FromHandle then returns null, and Attach keeps the handle without mapping it.
GdiMaps* Maps()
{
    static CThreadData<GdiMaps> maps;
    return maps.Get();
}

// Overloads chosen by the type of the dummy pointer: TypedFromHandle passes
// static_cast<T*>(nullptr) to reach the temporary map of T. CGdiObject has no overload, so its
// FromHandle uses `objects` directly.
CHandleMap<HGDIOBJ, CPen>& TemporaryMap(GdiMaps& maps, CPen*) { return maps.pens; }
CHandleMap<HGDIOBJ, CBrush>& TemporaryMap(GdiMaps& maps, CBrush*) { return maps.brushes; }
CHandleMap<HGDIOBJ, CFont>& TemporaryMap(GdiMaps& maps, CFont*) { return maps.fonts; }
CHandleMap<HGDIOBJ, CBitmap>& TemporaryMap(GdiMaps& maps, CBitmap*) { return maps.bitmaps; }
CHandleMap<HGDIOBJ, CRgn>& TemporaryMap(GdiMaps& maps, CRgn*) { return maps.regions; }

// A temporary whose handle was taken away (a caller called DeleteObject or Detach on it)
// gets the handle back when it is found for that handle again.
template <class T, class H>
T* Resync(T* p, H h)
{
    // A null p passes through unchanged. A temporary still in the map under h, whose handle was
    // cleared, gets h written back and is returned as the same object.
    if (p != nullptr && p->m_hObject == nullptr)
        p->m_hObject = h;
    return p;
}

// The wrapper of class T for h: the permanent one when it is a T, else a temporary T.
template <class T>
T* TypedFromHandle(HGDIOBJ h)
{
    if (h == nullptr)
        return nullptr;
    GdiMaps* maps = Maps();
    if (maps == nullptr)
        return nullptr;
    // A permanent CBitmap asked for through CPen::FromHandle fails IsKindOf. The caller then gets
    // a temporary CPen for the same handle, and the CBitmap keeps ownership.
    CGdiObject* pPermanent = maps->objects.LookupPermanent(h);
    if (pPermanent != nullptr && pPermanent->IsKindOf(RUNTIME_CLASS(T)))
        return static_cast<T*>(pPermanent);
    // The temporary goes only into the class's own map, never into `objects`. So CPen::FromHandle
    // and CBrush::FromHandle called for one handle never share a wrapper.
    T* pTemp = TemporaryMap(*maps, static_cast<T*>(nullptr))
                   .FromHandle(h, [](T* p, HGDIOBJ hObject) { p->m_hObject = hObject; });
    return Resync(pTemp, h);
}

bool IsStockObject(HGDIOBJ h)
{
    // Tries every stock index from 0 to STOCK_LAST. An index with no stock object yields null,
    // which cannot match, because DeleteObject only calls this with a non-null handle.
    for (int i = 0; i <= STOCK_LAST; ++i) {
        if (::GetStockObject(i) == h)
            return true;
    }
    return false;
}

// What SelectObject gives back: null when the selection failed.
HGDIOBJ Previous(HGDIOBJ h)
{
    // HGDI_ERROR is not null, so without this step FromHandle would wrap the error value as if it
    // were a handle.
    return h == HGDI_ERROR ? nullptr : h;
}

}  // namespace

// With a scope other than All, temporaries that code outside any message was given stay in the
// maps.
void AfxDeleteTempGdiMaps(TemporaryScope scope)
{
    // Detach() rather than clearing the handle: a caller may have attached a handle of its
    // own to a temporary, which must then leave the permanent map before it is deleted.
    if (GdiMaps* maps = Maps())
        maps->DeleteTemporary([](CGdiObject* p) { p->Detach(); }, [](CDC* p) { p->Detach(); }, scope);
}

int AfxTemporaryGdiCount()
{
    GdiMaps* maps = Maps();
    return maps != nullptr ? maps->TemporaryCount() : 0;
}

// ---------------------------------------------------------------------------------------
// CGdiObject

CGdiObject::~CGdiObject()
{
    // A temporary reaches this point only after its handle was cleared, so DeleteObject returns
    // FALSE at once and frees nothing.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return nullptr;
    GdiMaps* maps = Maps();
    if (maps == nullptr)
        return nullptr;
    // Because `objects` also holds the permanent wrappers of every class, this returns a permanent
    // CPen or CFont unchanged. Otherwise the temporary is a plain CGdiObject.
    CGdiObject* p = maps->objects.FromHandle(hObject, [](CGdiObject* pNew, HGDIOBJ h) { pNew->m_hObject = h; });
    return Resync(p, hObject);
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // Attach refuses a second handle. SetPermanent replaces any earlier permanent entry for the
    // same handle.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    // With no maps the object still holds and owns the handle, but FromHandle cannot find it.
    if (GdiMaps* maps = Maps())
        maps->objects.SetPermanent(hObject, this);
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h != nullptr) {
        GdiMaps* maps = Maps();
        // Removes the entry only when it points at this object. A temporary being detached
        // therefore leaves the permanent owner's entry for the same handle in place.
        if (maps != nullptr && maps->objects.LookupPermanent(h) == this)
            maps->objects.RemovePermanent(h);
    }
    m_hObject = nullptr;
    return h;
}

// Used for handles just created: if Attach refuses because this object already holds one, the new
// handle is deleted here instead of being lost. A null handle from a failed create returns FALSE.
BOOL CGdiObject::AttachNew(HGDIOBJ hObject)
{
    if (hObject == nullptr)
        return FALSE;
    if (!Attach(hObject)) {
        ::DeleteObject(hObject);
        return FALSE;
    }
    return TRUE;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // Detach comes first, so the map no longer points at this object when the handle is freed. A
    // stock handle is let go and TRUE is returned without passing it to ::DeleteObject.
    HGDIOBJ h = Detach();
    if (IsStockObject(h))
        return TRUE;
    return ::DeleteObject(h);
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    // 0 without a handle, which is also GetObjectW's failure value.
    return m_hObject ? ::GetObjectW(m_hObject, nCount, lpObject) : 0;
}

UINT CGdiObject::GetObjectType() const
{
    return m_hObject ? static_cast<UINT>(::GetObjectType(m_hObject)) : 0;
}

// ---------------------------------------------------------------------------------------
// Pens, brushes, fonts

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The result is dropped; a pen whose creation failed has a null m_hObject.
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* PASCAL CPen::FromHandle(HPEN hPen) { return TypedFromHandle<CPen>(hPen); }

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // The `m_hObject == nullptr &&` test short-circuits, so no GDI object is created at all while
    // a handle is held; every Create and Load method below does the same.
    return m_hObject == nullptr && AttachNew(::CreatePen(nPenStyle, nWidth, crColor));
}

BOOL CPen::CreatePenIndirect(LPLOGPEN lpLogPen)
{
    return m_hObject == nullptr && lpLogPen != nullptr && AttachNew(::CreatePenIndirect(lpLogPen));
}

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush) { return TypedFromHandle<CBrush>(hBrush); }

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return m_hObject == nullptr && AttachNew(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return m_hObject == nullptr && AttachNew(::CreateHatchBrush(nIndex, crColor));
}

CFont* PASCAL CFont::FromHandle(HFONT hFont) { return TypedFromHandle<CFont>(hFont); }

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont)
{
    return m_hObject == nullptr && lpLogFont != nullptr && AttachNew(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC)
{
    if (m_hObject != nullptr)
        return FALSE;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    // lf was zeroed, so copying at most LF_FACESIZE - 1 characters always leaves a terminating
    // NUL, even when the name is cut short.
    if (lpszFaceName != nullptr)
        wcsncpy(lf.lfFaceName, lpszFaceName, LF_FACESIZE - 1);

    // With no pDC the screen DC is used and released after the conversion. A pDC without a DC
    // makes the call fail at the next check.
    HDC hDC = pDC != nullptr ? pDC->m_hDC : ::GetDC(nullptr);
    if (hDC == nullptr)
        return FALSE;
    // Tenths of a point to device pixels (720 tenths to the inch), then to the DC's logical
    // units; a negative height asks for the character height rather than the cell's.
    POINT pts[2] = {{0, 0}, {0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), nPointSize, 720)}};
    ::DPtoLP(hDC, pts, 2);
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    // nPointSize is in tenths of a point. At 96 pixels per inch, 120 gives MulDiv(96, 120, 720) =
    // 16 pixels, and DPtoLP under MM_TEXT leaves that as 16, so lfHeight is -16. The subtraction
    // cancels any origin shift, and abs copes with y axes that point up.
    lf.lfHeight = -std::abs(static_cast<int>(pts[1].y - pts[0].y));
    return CreateFontIndirect(&lf);
}

// ---------------------------------------------------------------------------------------
// Bitmaps

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap) { return TypedFromHandle<CBitmap>(hBitmap); }

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName)
{
    if (m_hObject != nullptr || lpszResourceName == nullptr)
        return FALSE;
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    // A null module would make LoadBitmapW look among the system's bitmaps instead.
    if (hInst == nullptr)
        return FALSE;
    return AttachNew(::LoadBitmapW(hInst, lpszResourceName));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    // Passing a null module here is what selects the system's bitmaps.
    return m_hObject == nullptr && AttachNew(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return m_hObject == nullptr && AttachNew(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateBitmapIndirect(LPBITMAP lpBitmap)
{
    return m_hObject == nullptr && lpBitmap != nullptr && AttachNew(::CreateBitmapIndirect(lpBitmap));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // A compatible bitmap needs a real DC, so a missing pDC or one without a handle fails before
    // GDI is called.
    if (m_hObject != nullptr || pDC == nullptr || pDC->m_hDC == nullptr)
        return FALSE;
    return AttachNew(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

// ---------------------------------------------------------------------------------------
// Regions

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn) { return TypedFromHandle<CRgn>(hRgn); }

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return m_hObject == nullptr && AttachNew(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return m_hObject == nullptr && lpRect != nullptr && AttachNew(::CreateRectRgnIndirect(lpRect));
}

BOOL CRgn::CreateEllipticRgn(int x1, int y1, int x2, int y2)
{
    return m_hObject == nullptr && AttachNew(::CreateEllipticRgn(x1, y1, x2, y2));
}

// The region must already exist; this reshapes the handle it holds in place.
void CRgn::SetRectRgn(int x1, int y1, int x2, int y2)
{
    ::SetRectRgn(static_cast<HRGN>(m_hObject), x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect)
{
    // lpRect is dereferenced, so it must not be null.
    SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(CRgn* pRgn1, CRgn* pRgn2, int nCombineMode)
{
    if (m_hObject == nullptr || pRgn1 == nullptr)
        return ERROR;
    // A null pRgn2 passes a null second source, which one-source modes such as RGN_COPY accept.
    HRGN hSrc2 = pRgn2 != nullptr ? static_cast<HRGN>(pRgn2->m_hObject) : nullptr;
    return ::CombineRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn1->m_hObject), hSrc2, nCombineMode);
}

int CRgn::CopyRgn(CRgn* pRgnSrc)
{
    // The copy goes into this region, which must already exist; a null pRgnSrc gives ERROR.
    return CombineRgn(pRgnSrc, nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(CRgn* pRgn) const
{
    // A null pRgn compares unequal.
    return pRgn != nullptr && ::EqualRgn(static_cast<HRGN>(m_hObject), static_cast<HRGN>(pRgn->m_hObject));
}

int CRgn::OffsetRgn(int x, int y)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const
{
    return ::RectInRegion(static_cast<HRGN>(m_hObject), lpRect);
}

int CRgn::GetRgnBox(LPRECT lpRect) const
{
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), lpRect);
}

// ---------------------------------------------------------------------------------------
// CDC: ownership

CDC::~CDC()
{
    // Deletes any DC still attached; a wrapper that must not delete its DC has to Detach it first.
    DeleteDC();
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    if (hDC == nullptr)
        return nullptr;
    GdiMaps* maps = Maps();
    if (maps == nullptr)
        return nullptr;
    // The permanent CDC for hDC comes first. A new temporary gets hDC as both its output and its
    // attribute DC.
    CDC* p = maps->dcs.FromHandle(hDC, [](CDC* pNew, HDC h) { pNew->m_hDC = pNew->m_hAttribDC = h; });
    if (p->m_hDC == nullptr)   // a temporary whose DC a caller took away: give it back
        p->m_hDC = p->m_hAttribDC = hDC;
    return p;
}

BOOL CDC::Attach(HDC hDC)
{
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    // Every DC attached in this file uses the same handle for output and attributes.
    m_hDC = m_hAttribDC = hDC;
    if (GdiMaps* maps = Maps())
        maps->dcs.SetPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC h = m_hDC;
    if (h != nullptr) {
        GdiMaps* maps = Maps();
        // Same owner check as CGdiObject::Detach, so detaching a temporary CDC leaves a permanent
        // entry alone.
        if (maps != nullptr && maps->dcs.LookupPermanent(h) == this)
            maps->dcs.RemovePermanent(h);
    }
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC != nullptr)
        return FALSE;
    // A null pDC gives a memory DC compatible with the screen.
    HDC h = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    if (h == nullptr)
        return FALSE;
    return Attach(h);
}

BOOL CDC::CreateDC(LPCWSTR lpszDriverName, LPCWSTR lpszDeviceName, LPCWSTR lpszOutput, const DEVMODEW* lpInitData)
{
    if (m_hDC != nullptr)
        return FALSE;
    HDC h = ::CreateDCW(lpszDriverName, lpszDeviceName, lpszOutput, lpInitData);
    if (h == nullptr)
        return FALSE;
    return Attach(h);
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // The object lets go of the handle before DeleteDC runs, even if that call then fails.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC() { return ::SaveDC(m_hDC); }
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

// ---------------------------------------------------------------------------------------
// CDC: selection

CPen* CDC::SelectObject(CPen* pPen)
{
    if (pPen == nullptr)
        return nullptr;
    // Returns the pen that was selected before, as its permanent CPen or a temporary one. The
    // result is null when pPen is null or the selection failed.
    return CPen::FromHandle(static_cast<HPEN>(Previous(::SelectObject(m_hDC, pPen->m_hObject))));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    if (pBrush == nullptr)
        return nullptr;
    return CBrush::FromHandle(static_cast<HBRUSH>(Previous(::SelectObject(m_hDC, pBrush->m_hObject))));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (pFont == nullptr)
        return nullptr;
    return CFont::FromHandle(static_cast<HFONT>(Previous(::SelectObject(m_hDC, pFont->m_hObject))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return nullptr;
    return CBitmap::FromHandle(static_cast<HBITMAP>(Previous(::SelectObject(m_hDC, pBitmap->m_hObject))));
}

int CDC::SelectObject(CRgn* pRgn)
{
    if (pRgn == nullptr)
        return ERROR;
    // A region becomes the clipping region. The result is a region type, not a previous object.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->m_hObject));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    if (pObject == nullptr || pObject->m_hObject == nullptr)
        return nullptr;
    // Dispatches by the handle's actual type, because ::SelectObject returns a region type rather
    // than a handle for a region; that case returns null.
    if (::GetObjectType(pObject->m_hObject) == OBJ_REGION) {
        ::SelectClipRgn(m_hDC, static_cast<HRGN>(pObject->m_hObject));
        return nullptr;
    }
    return CGdiObject::FromHandle(Previous(::SelectObject(m_hDC, pObject->m_hObject)));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ hStock = ::GetStockObject(nIndex);
    // GetStockObject returns null for an index with no stock object.
    if (hStock == nullptr)
        return nullptr;
    return CGdiObject::FromHandle(Previous(::SelectObject(m_hDC, hStock)));
}

// ---------------------------------------------------------------------------------------
// CDC: colours, modes, clipping

COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hDC); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hDC); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hDC); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hDC); }
int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null pRgn passes null, which removes the clipping region.
    return ::SelectClipRgn(m_hDC, pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr);
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::IntersectClipRect(LPCRECT r) { return IntersectClipRect(r->left, r->top, r->right, r->bottom); }
int CDC::ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
int CDC::ExcludeClipRect(LPCRECT r) { return ExcludeClipRect(r->left, r->top, r->right, r->bottom); }

// ---------------------------------------------------------------------------------------
// CDC: drawing

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }

CPoint CDC::MoveTo(int x, int y)
{
    // previous starts at zero, so a failed move returns (0, 0).
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
BOOL CDC::Rectangle(LPCRECT r) { return Rectangle(r->left, r->top, r->right, r->bottom); }

// Leaves the DC's background colour set to clr. ETO_OPAQUE with no text fills lpRect with that
// colour.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // For x = 10, y = 20, cx = 30, cy = 5 the rectangle is {10, 20, 40, 25}.
    RECT rect = {x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    // A null brush draws nothing; FrameRect below does the same.
    if (pBrush != nullptr)
        ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    if (pBrush != nullptr)
        ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->m_hObject));
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source DC is passed on as null, which raster operations that use no source accept.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr,
                        xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
}

int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }

// ---------------------------------------------------------------------------------------
// CDC: text

namespace {
int TextLength(LPCWSTR psz, int nCount)
{
    if (psz == nullptr)
        return 0;
    // A negative nCount means the string ends with NUL: "abc" with -1 gives 3. A null string gives
    // 0.
    return nCount < 0 ? static_cast<int>(wcslen(psz)) : nCount;
}
}  // namespace

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount)
{
    return ::TextOutW(m_hDC, x, y, lpszString, TextLength(lpszString, nCount));
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    return ::TextOutW(m_hDC, x, y, str, str.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    // The string's buffer may be shared with other strings: it must not be written to.
    return ::DrawTextW(m_hDC, str, str.GetLength(), lpRect, nFormat & ~static_cast<UINT>(DT_MODIFYSTRING));
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const
{
    SIZE size = {0, 0};
    // On failure the size is 0 by 0 rather than whatever GDI left in size.
    if (!::GetTextExtentPoint32W(m_hDC, lpszString, TextLength(lpszString, nCount), &size))
        return CSize(0, 0);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    // Passes the stored length, so the string is not scanned for its end again.
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
