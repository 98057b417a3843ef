// SPDX-License-Identifier: MIT
// CMenu: a menu bar or pop-up menu.
//
// Ownership follows the GDI wrappers (afxgdi.h): a CMenu owns the menu it created, loaded
// or was given with Attach, destroys it in its destructor, and is its permanent wrapper
// on this thread; for any other menu FromHandle (and GetSubMenu) gives a temporary
// wrapper that never destroys its menu and is deleted once the message that asked for it
// is done (as the other temporaries: see afxwnd.h).
// A pop-up inserted into another menu belongs to that menu from then on (the platform
// destroys it with its parent): Detach the CMenu that created it once it is inserted.
//
// Deviations from the usual framework class, on purpose:
// - Only the members our hosts and libraries use are here.
// - GetSafeHmenu must be called on an object (calling a member through a null pointer is
//   undefined in C++); test the pointer first.
// - Attach refuses (FALSE) a null handle and an object that already holds a menu;
//   CreateMenu, CreatePopupMenu and LoadMenu likewise fail on such an object.
// - ModifyMenu with MF_POPUP and a zero nIDNewItem, on an item that opens a submenu,
//   keeps that submenu (only the text and flags change); the platform would refuse it.
#pragma once

#include "afx.h"

class CWnd;

class AFX_API CMenu : public CObject
{
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;   // destroys the menu the object holds
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // The permanent wrapper of hMenu, else a temporary one; null for null.
    static CMenu* PASCAL FromHandle(HMENU hMenu);

    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Loads a menu resource found by the framework's resource search (the host's
    // resources, then each extension library's). FALSE when there is none.
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCWSTR lpszResourceName);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    // Destroys the menu the object holds (and its submenus). FALSE when there is none.
    BOOL DestroyMenu();

    // Items. nPosition / nIDItem is a command ID, or a position with MF_BYPOSITION.
    // (UINT)-1 when the menu is not valid.
    UINT GetMenuItemCount() const;
    // The item's command ID: (UINT)-1 for an item that opens a submenu (or no such item),
    // 0 for a separator.
    UINT GetMenuItemID(int nPos) const;
    // The submenu opened by the item at nPos (a temporary wrapper unless one of ours owns
    // it); null when the item opens none.
    CMenu* GetSubMenu(int nPos) const;
    // The item's text into lpString (at most nMaxCount characters with the terminator);
    // the characters copied.
    int GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const;
    // The item's whole text, whatever its length; its length (0 and an empty string when
    // there is no such item or it has no text).
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // The item's state flags (MF_CHECKED, MF_GRAYED...); for a submenu item the high byte
    // holds its item count. (UINT)-1 when there is no such item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE) const;
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFOW lpMenuItemInfo, BOOL fByPos = FALSE);

    // With MF_POPUP, nIDNewItem is the submenu's HMENU.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
    // Rewrites the item wholly: type, text and state come from the arguments, so a
    // checked or greyed item becomes unchecked and enabled unless nFlags says otherwise.
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
    // RemoveMenu takes the item out, leaving its submenu alive; DeleteMenu also destroys
    // the submenu.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Both give the item's previous state (MF_CHECKED / MF_UNCHECKED, MF_ENABLED /
    // MF_GRAYED / MF_DISABLED), (UINT)-1 when there is no such item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE) const;
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);

    // Shows this pop-up menu at (x, y) in screen coordinates; pWnd receives its
    // WM_INITMENUPOPUP (so ON_UPDATE_COMMAND_UI handlers run) and, unless nFlags has
    // TPM_RETURNCMD, the chosen item's WM_COMMAND. With TPM_RETURNCMD it gives the chosen
    // command's ID (0 for none); otherwise non-zero on success. A context menu from the
    // keyboard (WM_CONTEXTMENU at (-1, -1)) should be placed by the caller, e.g. under
    // the selected item. lpRect is ignored, as on the platform.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    HMENU m_hMenu = nullptr;

private:
    BOOL AttachNew(HMENU hMenu);
};
