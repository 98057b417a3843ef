// SPDX-License-Identifier: MIT
#include "FolderBrowserDriver.h"

#include <commctrl.h>

#include <cwctype>

namespace {

// Carries the result of FindTreeChild out of EnumChildWindows through its LPARAM; the handle stays
// null when no descendant is a tree view.
struct FindTree
{
    HWND tree = nullptr;
};

// Returns FALSE at the first descendant whose class name matches the tree-view class without
// regard to case, which stops the enumeration; any other window returns TRUE so the search goes
// on.
BOOL CALLBACK FindTreeChild(HWND hWnd, LPARAM lParam)
{
    wchar_t className[64] = {};
    GetClassNameW(hWnd, className, 64);
    if (lstrcmpiW(className, WC_TREEVIEWW) == 0) {
        reinterpret_cast<FindTree*>(lParam)->tree = hWnd;
        return FALSE;
    }
    return TRUE;
}

struct FindBrowser
{
    HWND browser = nullptr;
    HWND tree = nullptr;
};

// A top-level window of the UI thread counts as the browser only when it is visible and holds a
// tree view, so hidden or tree-less windows of that thread are passed over; the first match stops
// the thread enumeration.
BOOL CALLBACK FindBrowserWindow(HWND hWnd, LPARAM lParam)
{
    if (!IsWindowVisible(hWnd))
        return TRUE;
    FindTree find;
    EnumChildWindows(hWnd, &FindTreeChild, reinterpret_cast<LPARAM>(&find));
    if (find.tree == nullptr)
        return TRUE;
    auto* data = reinterpret_cast<FindBrowser*>(lParam);
    data->browser = hWnd;
    data->tree = find.tree;
    return FALSE;
}

// Returning TRUE visits every child, so the texts arrive in enumeration order; hidden statics and
// empty texts are skipped, and texts longer than 511 characters are cut.
BOOL CALLBACK CollectStatics(HWND hWnd, LPARAM lParam)
{
    wchar_t className[64] = {};
    GetClassNameW(hWnd, className, 64);
    if (lstrcmpiW(className, L"Static") == 0 && IsWindowVisible(hWnd)) {
        wchar_t text[512] = {};
        GetWindowTextW(hWnd, text, 512);
        if (text[0] != L'\0')
            reinterpret_cast<std::vector<std::wstring>*>(lParam)->push_back(text);
    }
    return TRUE;
}

// SendMessageW waits until the tree's thread has answered, so the stack buffer is filled before it
// is read; a failed query leaves the text empty.
std::wstring ItemText(HWND tree, HTREEITEM item)
{
    wchar_t text[512] = {};
    TVITEMW tvi{};
    tvi.mask = TVIF_TEXT;
    tvi.hItem = item;
    tvi.pszText = text;
    tvi.cchTextMax = 512;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tvi));
    return text;
}

// Opens an item as a click on its expand button does; the browser fills its children then.
std::vector<HTREEITEM> OpenItem(HWND tree, HTREEITEM item)
{
    // The browser may add children only after it handles the expansion, so the loop polls up to 50
    // times, 50 ms apart (about 2.5 s), and gives an empty list if none appear; an item without
    // children always costs that whole wait.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    std::vector<HTREEITEM> children;
    for (int attempt = 0; attempt < 50 && children.empty(); ++attempt) {
        auto child = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        while (child != nullptr) {
            children.push_back(child);
            child = reinterpret_cast<HTREEITEM>(
                SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
        }
        if (children.empty())
            Sleep(50);
    }
    return children;
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& ch : text)
        ch = static_cast<wchar_t>(std::towlower(ch));
    return text;
}

// The drive item shows the drive as "(C:)" in its name (with or without a label before).
bool IsDriveItem(const std::wstring& text, wchar_t letter)
{
    std::wstring lower = Lower(text);
    // For letter 'C', "Local Disk (C:)" matches through "(c:)", and "C:" matches because rfind at
    // position 0 tests for a prefix.
    std::wstring drive = {L'(', static_cast<wchar_t>(std::towlower(letter)), L':', L')'};
    std::wstring bare = {static_cast<wchar_t>(std::towlower(letter)), L':'};
    return lower.find(drive) != std::wstring::npos || lower.rfind(bare, 0) == 0;
}

std::vector<std::wstring> SplitFolders(const std::wstring& path)
{
    std::vector<std::wstring> parts;
    std::wstring current;
    // The first three characters are taken as drive, colon and separator: "C:\Data\Sub" gives
    // {"Data", "Sub"}, "C:\" gives none, and doubled separators add no empty part; running to i ==
    // size flushes the last part.
    for (size_t i = 3; i <= path.size(); ++i) {   // after "C:\"
        if (i == path.size() || path[i] == L'\\') {
            if (!current.empty())
                parts.push_back(current);
            current.clear();
        } else {
            current += path[i];
        }
    }
    return parts;
}

void Press(HWND browser, int id)
{
    // The button is clicked when the dialog has one with that id; otherwise the command goes to
    // the dialog itself. Posting lets the watcher go on without waiting for the dialog to close.
    HWND button = GetDlgItem(browser, id);
    if (button != nullptr)
        PostMessageW(button, BM_CLICK, 0, 0);
    else
        PostMessageW(browser, WM_COMMAND, id, 0);
}

}  // namespace

FolderBrowserDriver::Action FolderBrowserDriver::Cancel()
{
    // Gives true whatever happens, so seen.chosen is true after a cancel as well.
    return [](HWND browser, HWND, BrowserSnapshot&) {
        Press(browser, IDCANCEL);
        return true;
    };
}

FolderBrowserDriver::Action FolderBrowserDriver::Choose(std::wstring folder)
{
    return [folder](HWND browser, HWND tree, BrowserSnapshot& seen) {
        auto root = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        // A folder shorter than three characters cannot hold a drive, colon and separator; the
        // action then presses nothing and Watch cancels the browser after its wait.
        if (root == nullptr || folder.size() < 3)
            return false;
        // The drive sits below one of the desktop's items (My Computer); open each until
        // one shows it.
        HTREEITEM current = nullptr;
        for (HTREEITEM top : OpenItem(tree, root)) {
            for (HTREEITEM item : OpenItem(tree, top)) {
                if (IsDriveItem(ItemText(tree, item), folder[0])) {
                    current = item;
                    break;
                }
            }
            if (current != nullptr)
                break;
        }
        if (current == nullptr)
            return false;
        // Each name is matched to a child without regard to case and must be whole; a missing
        // level gives false before OK is pressed.
        for (const std::wstring& name : SplitFolders(folder)) {
            HTREEITEM next = nullptr;
            for (HTREEITEM child : OpenItem(tree, current)) {
                if (Lower(ItemText(tree, child)) == Lower(name)) {
                    next = child;
                    break;
                }
            }
            if (next == nullptr)
                return false;
            current = next;
        }
        // A click on the item selects it; the browser follows the selection.
        SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(current));
        SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(current));
        seen.selectedText = ItemText(tree, current);
        // Leaves time for the browser to take in the new selection before OK arrives.
        Sleep(100);
        Press(browser, IDOK);
        return true;
    };
}

FolderBrowserDriver::FolderBrowserDriver(Action action)
    : m_uiThread(GetCurrentThreadId()), m_action(std::move(action)), m_watcher([this] { Watch(); })
{
}

FolderBrowserDriver::~FolderBrowserDriver()
{
    // Joining keeps a joinable std::thread from being destroyed, which would end the program.
    if (m_watcher.joinable())
        m_watcher.join();
}

const BrowserSnapshot& FolderBrowserDriver::Seen()
{
    // Joining first means the watcher has stopped writing m_seen; called before the browser
    // closes, this blocks until the watcher ends.
    if (m_watcher.joinable())
        m_watcher.join();
    return m_seen;
}

void FolderBrowserDriver::Watch()
{
    FindBrowser found;
    // Polls every 50 ms for about 30 s; if no browser appears, found stays false and nothing else
    // is recorded.
    for (int waited = 0; waited < 30000 && found.browser == nullptr; waited += 50) {
        EnumThreadWindows(m_uiThread, &FindBrowserWindow, reinterpret_cast<LPARAM>(&found));
        if (found.browser == nullptr)
            Sleep(50);
    }
    if (found.browser == nullptr)
        return;
    Sleep(300);   // let the browser fill its first level
    m_seen.found = true;
    EnumChildWindows(found.browser, &CollectStatics, reinterpret_cast<LPARAM>(&m_seen.texts));
    // Opening the root here means the action later finds that level already filled; its children
    // are stored indented by two spaces.
    auto root = reinterpret_cast<HTREEITEM>(SendMessageW(found.tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    if (root != nullptr) {
        m_seen.topItems.push_back(ItemText(found.tree, root));
        for (HTREEITEM item : OpenItem(found.tree, root))
            m_seen.topItems.push_back(L"  " + ItemText(found.tree, item));
    }

    m_seen.chosen = m_action(found.browser, found.tree, m_seen);

    // After about 10 s the browser is cancelled, so SelFolder returns and the test fails instead
    // of hanging.
    for (int waited = 0; waited < 10000 && IsWindow(found.browser); waited += 50)
        Sleep(50);
    if (IsWindow(found.browser))
        PostMessageW(found.browser, WM_COMMAND, IDCANCEL, 0);
}
