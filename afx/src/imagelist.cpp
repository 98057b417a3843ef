// SPDX-License-Identifier: MIT
// CImageList: ownership and the handle map (as CMenu's), and the image operations.
#include "afxcmn.h"
#include "afximpl.h"
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CImageList, CObject)

namespace {

// Holds this thread's map of image-list wrappers. When the thread's data is torn down, each
// temporary's handle is cleared first, so if the temporary is then deleted its destructor finds no
// handle and leaves the image list alone.
struct ImageListMaps
{
    CHandleMap<HIMAGELIST, CImageList> lists;
    ~ImageListMaps() { lists.DeleteTemporary([](CImageList* p) { p->m_hImageList = nullptr; }); }
};

// Returns this thread's map, or null when CThreadData yields no data for the thread; every caller
// below then skips the map.
CHandleMap<HIMAGELIST, CImageList>* Map()
{
    static CThreadData<ImageListMaps> maps;
    ImageListMaps* p = maps.Get();
    return p != nullptr ? &p->lists : nullptr;
}

}  // namespace

void AfxDeleteTempImageListMaps(TemporaryScope scope)
{
    // Detach is used rather than clearing the field: it also drops a permanent entry that names
    // the object, and it leaves the handle itself with its owner.
    if (CHandleMap<HIMAGELIST, CImageList>* map = Map())
        map->DeleteTemporary([](CImageList* p) { p->Detach(); }, scope);
}

CImageList::~CImageList() { DeleteImageList(); }

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST hImageList)
{
    // A null handle, or a thread without a map, gives null rather than a wrapper.
    if (hImageList == nullptr)
        return nullptr;
    CHandleMap<HIMAGELIST, CImageList>* map = Map();
    if (map == nullptr)
        return nullptr;
    CImageList* p = map->FromHandle(hImageList, [](CImageList* pNew, HIMAGELIST h) { pNew->m_hImageList = h; });
    // A temporary whose handle was taken away by Detach gets it back, so the returned wrapper
    // always holds the handle asked for.
    if (p->m_hImageList == nullptr)
        p->m_hImageList = hImageList;
    return p;
}

BOOL CImageList::Attach(HIMAGELIST hImageList)
{
    // Refuses a null handle or an object that already wraps a list, changing nothing. On success
    // the object becomes the handle's permanent wrapper, so FromHandle returns it; without a map
    // the handle is still attached.
    if (hImageList == nullptr || m_hImageList != nullptr)
        return FALSE;
    m_hImageList = hImageList;
    if (CHandleMap<HIMAGELIST, CImageList>* map = Map())
        map->SetPermanent(hImageList, this);
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST h = m_hImageList;
    if (h != nullptr) {
        CHandleMap<HIMAGELIST, CImageList>* map = Map();
        // Only this object's own registration is removed, so detaching a temporary or a second
        // wrapper of the same handle leaves another object's entry in place.
        if (map != nullptr && map->LookupPermanent(h) == this)
            map->RemovePermanent(h);
    }
    m_hImageList = nullptr;
    return h;
}

BOOL CImageList::DeleteImageList()
{
    if (m_hImageList == nullptr)
        return FALSE;
    // Detach runs before ImageList_Destroy so the map never names a destroyed handle; with nothing
    // attached the result is FALSE and nothing is destroyed.
    return ImageList_Destroy(Detach());
}

namespace {
// Takes a freshly made list. A null handle means creation failed. If Attach refuses because the
// object already holds a list, the new one is destroyed so it does not leak.
BOOL AttachNew(CImageList* pList, HIMAGELIST h)
{
    if (h == nullptr)
        return FALSE;
    if (!pList->Attach(h)) {
        ImageList_Destroy(h);
        return FALSE;
    }
    return TRUE;
}
}  // namespace

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    // The first test keeps ImageList_Create from running at all when the object already holds a
    // list.
    return m_hImageList == nullptr && AttachNew(this, ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask)
{
    if (m_hImageList != nullptr)
        return FALSE;
    LPCWSTR name = MAKEINTRESOURCEW(nBitmapID);
    // Searches the current resource module first, then the extension libraries, so a bitmap kept
    // in a library is found too.
    HINSTANCE hInst = AfxFindResourceHandle(name, RT_BITMAP);
    if (hInst == nullptr)
        return FALSE;
    return AttachNew(this, ImageList_LoadImageW(hInst, name, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

int CImageList::GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    // A null image gives -1 without calling the platform; a null mask is passed on as no mask.
    if (pbmImage == nullptr)
        return -1;
    return ImageList_Add(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject),
                         pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    if (pbmImage == nullptr)
        return -1;
    return ImageList_AddMasked(m_hImageList, static_cast<HBITMAP>(pbmImage->m_hObject), crMask);
}

// Index -1 makes ImageList_ReplaceIcon append the icon and return its new index.
int CImageList::Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
BOOL CImageList::Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask)
{
    if (pbmImage == nullptr)
        return FALSE;
    return ImageList_Replace(m_hImageList, nImage, static_cast<HBITMAP>(pbmImage->m_hObject),
                             pbmMask ? static_cast<HBITMAP>(pbmMask->m_hObject) : nullptr);
}

int CImageList::Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
// ImageList_GetIcon makes a new icon, which the caller must destroy.
HICON CImageList::ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    if (pDC == nullptr)
        return FALSE;
    return ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle);
}

COLORREF CImageList::SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
COLORREF CImageList::GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
}
