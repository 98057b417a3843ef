// SPDX-License-Identifier: MIT
// CMenu: ownership, the handle map and the item operations.
#include "afxwin.h"
#include "afximpl.h"
#include "handlemap.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

namespace {

// Holds this thread's menu wrappers.
struct MenuMaps
{
    CHandleMap<HMENU, CMenu> menus;

    // The thread is ending: temporaries are never permanent, so clearing their handle is
    // all there is to detaching them.
    ~MenuMaps() { menus.DeleteTemporary([](CMenu* p) { p->m_hMenu = nullptr; }); }
};

// Each thread gets its own map; null when CThreadData yields no data for the thread, and callers
// then skip the map.
CHandleMap<HMENU, CMenu>* Map()
{
    static CThreadData<MenuMaps> maps;
    MenuMaps* p = maps.Get();
    return p != nullptr ? &p->menus : nullptr;
}

}  // namespace

void AfxDeleteTempMenuMaps(TemporaryScope scope)
{
    // Detach both clears the handle and drops any permanent entry that names the object.
    if (CHandleMap<HMENU, CMenu>* map = Map())
        map->DeleteTemporary([](CMenu* p) { p->Detach(); }, scope);
}

int AfxTemporaryMenuCount()
{
    CHandleMap<HMENU, CMenu>* map = Map();
    // A thread without a map counts as having no temporaries.
    return map != nullptr ? map->TemporaryCount() : 0;
}

// ---------------------------------------------------------------------------------------
// Ownership

CMenu::~CMenu()
{
    // Destroys only a menu the object still holds; after Detach the menu outlives the object.
    DestroyMenu();
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    if (hMenu == nullptr)
        return nullptr;
    CHandleMap<HMENU, CMenu>* map = Map();
    if (map == nullptr)
        return nullptr;
    CMenu* p = map->FromHandle(hMenu, [](CMenu* pNew, HMENU h) { pNew->m_hMenu = h; });
    if (p->m_hMenu == nullptr)   // a temporary whose menu a caller took away: give it back
        p->m_hMenu = hMenu;
    return p;
}

BOOL CMenu::Attach(HMENU hMenu)
{
    // Refuses a null handle or an object that already holds a menu, changing nothing; on success
    // the object is the menu's permanent wrapper.
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    m_hMenu = hMenu;
    if (CHandleMap<HMENU, CMenu>* map = Map())
        map->SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    if (h != nullptr) {
        CHandleMap<HMENU, CMenu>* map = Map();
        // Removes only this object's own registration, never another wrapper's entry for the same
        // menu.
        if (map != nullptr && map->LookupPermanent(h) == this)
            map->RemovePermanent(h);
    }
    m_hMenu = nullptr;
    return h;
}

BOOL CMenu::AttachNew(HMENU hMenu)
{
    if (hMenu == nullptr)
        return FALSE;
    // A null handle was ruled out above, so Attach fails here only when the object already holds a
    // menu; the new menu is destroyed so it does not leak.
    if (!Attach(hMenu)) {
        ::DestroyMenu(hMenu);
        return FALSE;
    }
    return TRUE;
}

BOOL CMenu::CreateMenu()
{
    // The test comes first so ::CreateMenu is never called for an object that already holds a
    // menu.
    return m_hMenu == nullptr && AttachNew(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return m_hMenu == nullptr && AttachNew(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::LoadMenu(LPCWSTR lpszResourceName)
{
    if (m_hMenu != nullptr || lpszResourceName == nullptr)
        return FALSE;
    // Searches the current resource module, then the extension libraries.
    HINSTANCE hInst = AfxFindResourceHandle(lpszResourceName, RT_MENU);
    if (hInst == nullptr)
        return FALSE;
    return AttachNew(::LoadMenuW(hInst, lpszResourceName));
}

BOOL CMenu::LoadMenuIndirect(const void* lpMenuTemplate)
{
    return m_hMenu == nullptr && lpMenuTemplate != nullptr && AttachNew(::LoadMenuIndirectW(lpMenuTemplate));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach runs first so the map never names a destroyed menu.
    return ::DestroyMenu(Detach());
}

// ---------------------------------------------------------------------------------------
// Items

UINT CMenu::GetMenuItemCount() const
{
    // A failure's -1 comes back as 0xFFFFFFFF.
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    return ::GetMenuItemID(m_hMenu, nPos);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    // The submenu comes back through FromHandle, so a submenu with no permanent wrapper gets a
    // temporary one; a position without a submenu gives null.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

int CMenu::GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const
{
    return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    // Without a buffer the platform gives the text's length.
    int nLength = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    // No item or no text leaves rString empty and returns 0.
    if (nLength <= 0)
        return 0;
    wchar_t* buffer = rString.GetBuffer(nLength);
    // GetBuffer(nLength) leaves room for the terminator as well, hence the size nLength + 1. For
    // example, "Open" has length 4 and a buffer of 5.
    int nCopied = ::GetMenuStringW(m_hMenu, nIDItem, buffer, nLength + 1, nFlags);
    // A failed second call releases the buffer as empty text.
    rString.ReleaseBuffer(nCopied > 0 ? nCopied : 0);
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos) const
{
    return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos)
{
    return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem)
{
    // MF_POPUP with a zero ID keeps the current submenu. That submenu is fetched and passed as the
    // new ID, so the item goes on opening it. The call fails when the item is missing or opens no
    // submenu.
    if ((nFlags & MF_POPUP) != 0 && nIDNewItem == 0) {
        // Keep the submenu the item opens now.
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_SUBMENU;
        // MF_BYPOSITION decides whether nPosition is an index or a command ID, both for this
        // lookup and for ModifyMenuW.
        if (!::GetMenuItemInfoW(m_hMenu, nPosition, (nFlags & MF_BYPOSITION) != 0, &info) || info.hSubMenu == nullptr)
            return FALSE;
        nIDNewItem = reinterpret_cast<UINT_PTR>(info.hSubMenu);
    }
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    // RemoveMenu leaves a submenu alive for whoever holds it; DeleteMenu destroys it.
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    // Returns the item's previous check state; a missing item's -1 comes back as 0xFFFFFFFF.
    return static_cast<UINT>(::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck));
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) const { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    // A null menu, window or window handle gives FALSE before the platform is called. The
    // rectangle argument is not used.
    if (m_hMenu == nullptr || pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return FALSE;
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->m_hWnd, nullptr);
}
