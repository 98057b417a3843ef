// SPDX-License-Identifier: MIT
#include "FolderBrowser.h"

#include <shlobj.h>

namespace {

// The shell's allocator, released on every path.
class ShellAllocator
{
public:
    // A failed SHGetMalloc leaves the pointer null, which SelFolder checks before anything else.
    ShellAllocator()
    {
        if (FAILED(SHGetMalloc(&m_malloc)))
            m_malloc = nullptr;
    }
    ~ShellAllocator()
    {
        if (m_malloc != nullptr)
            m_malloc->Release();
    }
    ShellAllocator(const ShellAllocator&) = delete;
    ShellAllocator& operator=(const ShellAllocator&) = delete;

    IMalloc* Get() const { return m_malloc; }

private:
    IMalloc* m_malloc = nullptr;
};

// An item list that the browser returned, freed through the shell's allocator.
class ItemList
{
public:
    // Keeps the allocator without a reference of its own, so it must be destroyed before the
    // ShellAllocator that owns it; SelFolder declares it later for that reason.
    ItemList(IMalloc* allocator, PIDLIST_ABSOLUTE items) : m_allocator(allocator), m_items(items) {}
    ~ItemList()
    {
        if (m_items != nullptr)
            m_allocator->Free(m_items);
    }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    PIDLIST_ABSOLUTE Get() const { return m_items; }

private:
    IMalloc* m_allocator;
    PIDLIST_ABSOLUTE m_items;
};

}  // namespace

// Returns 0 when there is no allocator or the path comes back empty, and 1 otherwise. On cancel or
// an item without a path it returns 1 with `folder` empty, so callers must test `folder`, not the
// result.
int SelFolder(HWND owner, CString& folder, CString title)
{
    // Emptied first, so every early return leaves no stale folder behind.
    folder.Empty();
    ShellAllocator allocator;
    if (allocator.Get() == nullptr)
        return 0;

    wchar_t displayName[MAX_PATH] = {};
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pidlRoot = nullptr;
    info.pszDisplayName = displayName;
    info.lpszTitle = title;
    info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;

    ItemList chosen(allocator.Get(), SHBrowseForFolderW(&info));
    if (chosen.Get() == nullptr)
        return 1;  // cancelled

    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(chosen.Get(), path))
        return 1;  // an item without a file-system path
    if (path[0] == L'\0')
        return 0;
    folder = path;
    return 1;
}
