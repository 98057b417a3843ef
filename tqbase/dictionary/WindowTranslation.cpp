// SPDX-License-Identifier: MIT
#include "Translation.h"

#include <mutex>
#include <string>
#include <utility>

#include "TextCodeMemory.h"

namespace {

// The codes behind translated windows and menu items, for every thread of the process.
// The lock is held only around the records, never while a window is sent a message (its
// handler may translate too).
class TranslatedTexts
{
public:
    using MenuItemKey = std::pair<HMENU, UINT_PTR>;   // the menu, and the item's id or submenu

    static TranslatedTexts& Instance()
    {
        static TranslatedTexts instance;
        return instance;
    }

    std::wstring WindowCode(HWND hWnd, const std::wstring& current)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_windows.CodeFor(hWnd, current);
    }
    void RememberWindow(HWND hWnd, std::wstring code, std::wstring shown)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_windows.Remember(hWnd, std::move(code), std::move(shown));
    }
    std::wstring MenuItemCode(const MenuItemKey& key, const std::wstring& current)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_menuItems.CodeFor(key, current);
    }
    void RememberMenuItem(const MenuItemKey& key, std::wstring code, std::wstring shown)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_menuItems.Remember(key, std::move(code), std::move(shown));
    }
    // Drops the records of windows and menus destroyed since.
    void ForgetGone()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_windows.ForgetIf([](HWND hWnd) { return !::IsWindow(hWnd); });
        m_menuItems.ForgetIf([](const MenuItemKey& key) { return !::IsMenu(key.first); });
    }

private:
    std::mutex m_lock;
    tqdict::TextCodeMemory<HWND> m_windows;
    tqdict::TextCodeMemory<MenuItemKey> m_menuItems;
};

// TranslateWnd and TranslateMenu take each text as a code; the Retranslate functions take
// the code remembered for it and keep a menu text's accelerator part.
enum class Source { Text, RememberedCode };

std::wstring TextOf(CWnd& window)
{
    CString text;
    window.GetWindowText(text);
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

void TranslateWindows(CWnd* pWnd, unsigned long nMainId, int bSearchAll, Source source)
{
    TranslatedTexts& memory = TranslatedTexts::Instance();
    for (CWnd* child = pWnd->GetTopWindow(); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        HWND hChild = child->GetSafeHwnd();
        std::wstring current = TextOf(*child);
        std::wstring code = source == Source::RememberedCode ? memory.WindowCode(hChild, current) : current;
        child->SetWindowText(TranslateCode(code.c_str(), nMainId, bSearchAll));
        // What the window holds now, which a control may have changed on the way in.
        memory.RememberWindow(hChild, std::move(code), TextOf(*child));
        TranslateWindows(child, nMainId, bSearchAll, source);
    }
}

// Sets the item's text to its translation and nothing else: state, identifier, submenu
// and type flags stay. Items without text (separators, bitmaps, owner-drawn items) are
// not touched.
void TranslateItemText(CMenu& menu, UINT position, unsigned long nMainId, int bSearchAll, Source source)
{
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
    if (!menu.GetMenuItemInfo(position, &item, TRUE))
        return;
    if (item.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW))
        return;
    TranslatedTexts& memory = TranslatedTexts::Instance();
    const TranslatedTexts::MenuItemKey key(menu.GetSafeHmenu(), item.hSubMenu != nullptr
                                                                    ? reinterpret_cast<UINT_PTR>(item.hSubMenu)
                                                                    : static_cast<UINT_PTR>(item.wID));
    CString text;
    menu.GetMenuString(position, text, MF_BYPOSITION);
    std::wstring current(text.GetString(), static_cast<size_t>(text.GetLength()));
    std::wstring code;
    CString translated;
    if (source == Source::RememberedCode) {
        code = memory.MenuItemCode(key, current);
        tqdict::MenuText parts = tqdict::SplitMenuText(code);
        CString translation = TranslateCode(parts.code.c_str(), nMainId, bSearchAll);
        translated = tqdict::JoinMenuText(translation.GetString(), parts.accelerator).c_str();
    } else {
        code = current;
        translated = TranslateCode(text, nMainId, bSearchAll);
    }
    MENUITEMINFOW change{};
    change.cbSize = sizeof(change);
    change.fMask = MIIM_STRING;
    change.dwTypeData = const_cast<LPWSTR>(translated.GetString());
    menu.SetMenuItemInfo(position, &change, TRUE);
    CString shown;
    menu.GetMenuString(position, shown, MF_BYPOSITION);
    memory.RememberMenuItem(key, std::move(code), std::wstring(shown.GetString(), static_cast<size_t>(shown.GetLength())));
}

void TranslateMenuItems(CMenu* pMenu, unsigned long nMainId, int bSearchAll, Source source)
{
    UINT count = pMenu->GetMenuItemCount();
    if (count == static_cast<UINT>(-1))
        count = 0;
    for (UINT position = 0; position < count; ++position) {
        if (pMenu->GetMenuItemID(static_cast<int>(position)) == static_cast<UINT>(-1)) {
            CMenu* subMenu = pMenu->GetSubMenu(static_cast<int>(position));
            if (subMenu == nullptr)
                continue;
            TranslateMenuItems(subMenu, nMainId, bSearchAll, source);
        }
        TranslateItemText(*pMenu, position, nMainId, bSearchAll, source);
    }
}

bool HasWindow(CWnd* pWnd)
{
    // Without a window, GetTopWindow would walk the desktop's top-level windows.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

bool HasMenu(CMenu* pMenu) { return pMenu != nullptr && pMenu->GetSafeHmenu() != nullptr; }

}  // namespace

int TranslateWnd(CWnd* pWnd, unsigned long nMainId, int bSearchAll)
{
    if (!HasWindow(pWnd))
        return 0;
    TranslatedTexts::Instance().ForgetGone();
    TranslateWindows(pWnd, nMainId, bSearchAll, Source::Text);
    return 1;
}

int TranslateMenu(CMenu* pMenu, unsigned long nMainId, int bSearchAll)
{
    if (!HasMenu(pMenu))
        return 0;
    TranslatedTexts::Instance().ForgetGone();
    TranslateMenuItems(pMenu, nMainId, bSearchAll, Source::Text);
    return 1;
}

int RetranslateWnd(CWnd* pWnd, unsigned long nMainId, int bSearchAll)
{
    if (!HasWindow(pWnd))
        return 0;
    TranslatedTexts::Instance().ForgetGone();
    TranslateWindows(pWnd, nMainId, bSearchAll, Source::RememberedCode);
    return 1;
}

int RetranslateMenu(CMenu* pMenu, unsigned long nMainId, int bSearchAll)
{
    if (!HasMenu(pMenu))
        return 0;
    TranslatedTexts::Instance().ForgetGone();
    TranslateMenuItems(pMenu, nMainId, bSearchAll, Source::RememberedCode);
    return 1;
}
