#include "Translation.h"

namespace {

// Sets the item's text to its translation and nothing else: state, identifier, submenu
// and type flags stay. Items without text (separators, bitmaps, owner-drawn items) are
// not touched.
void TranslateItemText(CMenu& menu, UINT position, unsigned long nMainId, int bSearchAll)
{
    MENUITEMINFOW type{};
    type.cbSize = sizeof(type);
    type.fMask = MIIM_FTYPE;
    if (!menu.GetMenuItemInfo(position, &type, TRUE))
        return;
    if (type.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))
        return;
    CString text;
    menu.GetMenuString(position, text, MF_BYPOSITION);
    CString translated = TranslateCode(text, nMainId, bSearchAll);
    MENUITEMINFOW change{};
    change.cbSize = sizeof(change);
    change.fMask = MIIM_STRING;
    change.dwTypeData = const_cast<LPWSTR>(translated.GetString());
    menu.SetMenuItemInfo(position, &change, TRUE);
}

}  // namespace

int TranslateWnd(CWnd* pWnd, unsigned long nMainId, int bSearchAll)
{
    // Without a window, GetTopWindow would walk the desktop's top-level windows.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return 0;
    for (CWnd* child = pWnd->GetTopWindow(); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        CString text;
        child->GetWindowText(text);
        child->SetWindowText(TranslateCode(text, nMainId, bSearchAll));
        TranslateWnd(child, nMainId, bSearchAll);
    }
    return 1;
}

int TranslateMenu(CMenu* pMenu, unsigned long nMainId, int bSearchAll)
{
    if (pMenu == nullptr || pMenu->GetSafeHmenu() == nullptr)
        return 0;
    UINT count = pMenu->GetMenuItemCount();
    if (count == static_cast<UINT>(-1))
        count = 0;
    for (UINT position = 0; position < count; ++position) {
        if (pMenu->GetMenuItemID(static_cast<int>(position)) == static_cast<UINT>(-1)) {
            CMenu* subMenu = pMenu->GetSubMenu(static_cast<int>(position));
            if (subMenu == nullptr)
                continue;
            TranslateMenu(subMenu, nMainId, bSearchAll);
        }
        TranslateItemText(*pMenu, position, nMainId, bSearchAll);
    }
    return 1;
}
