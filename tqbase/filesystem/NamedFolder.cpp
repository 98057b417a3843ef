// SPDX-License-Identifier: MIT
#include "NamedFolder.h"

#include "EntryHandle.h"
#include "LinkGuard.h"
#include "PathText.h"

#include <cwchar>

namespace tqbase {

namespace {

// The full path of `path` with "." and ".." resolved, forward slashes turned into
// backslashes and trailing separators dropped; a "\\?\" prefix before a drive is taken off
// first (it only lifts the length limit) and put back when the result needs it. Empty
// when the system cannot resolve it.
CString FullFolderPath(const CString& path)
{
    CString text = path;
    const bool extended = text.GetLength() >= 6 && text.Left(4) == L"\\\\?\\" && text[5] == L':';
    if (extended)
        text = text.Mid(4);
    DWORD needed = GetFullPathNameW(text, 0, nullptr, nullptr);
    if (needed == 0)
        return CString();
    CString full;
    DWORD n = GetFullPathNameW(text, needed, full.GetBuffer(static_cast<int>(needed)), nullptr);
    full.ReleaseBuffer(n < needed ? static_cast<int>(n) : 0);
    if (full.IsEmpty())
        return full;
    full = full.Left(FolderLevelsLength(full, full.GetLength()));
    if (extended && full.GetLength() >= MAX_PATH - 12)
        full = L"\\\\?\\" + full;
    return full;
}

// The folder that a deletion argument names, as one full path whatever its spelling.
// Empty when it names nothing to delete: an empty text, a text of separators only, or a
// root that names no drive ("\", "/", "\.", "\x\..", a share's root).
CString NamedFolderPath(const CString& folder)
{
    if (wcsspn(folder, L"\\/") == static_cast<size_t>(folder.GetLength()))
        return CString();   // empty, or separators only
    int levels = FolderLevelsLength(folder, folder.GetLength());
    CString full = FullFolderPath(folder.Left(levels));
    if (full.IsEmpty())
        return full;
    // "C:..." or "\\?\C:..." name their drive; anything else that comes out as a root
    // (a share's root included) was not asked for as one.
    const bool namesADrive = (folder.GetLength() >= 2 && folder[1] == L':') ||
                             (folder.GetLength() >= 6 && folder.Left(2) == L"\\\\" && folder[5] == L':');
    const bool isARoot = FolderLevelsLength(full, full.GetLength()) == RootLength(full, full.GetLength());
    if (isARoot && !namesADrive)
        return CString();
    return full;
}

// Opens the named entry relative to its folder: with delete access, or, when another
// handle holds it without sharing deletion, without it (it can still be emptied).
NamedFolder OpenEntry(HANDLE parent, const CString& name)
{
    NamedFolder named;
    named.handle = FileHandle(OpenChild(parent, name, kDeleteFolderAccess));
    named.canDelete = named.handle.IsValid();
    if (!named.handle.IsValid() && GetLastError() == ERROR_SHARING_VIOLATION)
        named.handle = FileHandle(OpenChild(parent, name, kDeleteFolderAccess & ~DWORD{DELETE}));
    return named;
}

}  // namespace

NamedFolder OpenNamedFolder(const CString& folder)
{
    const CString full = NamedFolderPath(folder);
    if (full.IsEmpty())
        return NamedFolder();
    const int root = RootLength(full, full.GetLength());
    if (full.GetLength() <= root) {
        // A drive's root: how the caller named the drive is the drive; there is no folder
        // above it to check it against.
        NamedFolder named;
        named.handle = FileHandle(OpenFolderByPath(full, kDeleteFolderAccess & ~DWORD{DELETE}));
        named.opened = named.handle.IsValid() ? OpenedPath(named.handle.Get()) : CString();
        if (named.opened.IsEmpty())
            return NamedFolder();
        named.kind = NamedFolder::Kind::Folder;
        named.isRoot = true;
        return named;
    }

    const int last = LastSeparator(full, full.GetLength());
    if (last < 0 || last + 1 >= full.GetLength())
        return NamedFolder();
    FileHandle parent(OpenFolderByPath(full.Left(last < root ? root : last),
                                       FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE));
    if (!parent.IsValid())
        return NamedFolder();
    const CString parentOpened = OpenedPath(parent.Get());
    // The parent's listing gives the entry's own (long) name and what it was as listed.
    ListedEntry listed;
    if (!FindEntry(parent.Get(), full.Mid(last + 1), listed))
        return NamedFolder();

    NamedFolder named = OpenEntry(parent.Get(), listed.name);
    if (!named.handle.IsValid())
        return NamedFolder();
    named.opened = OpenedPath(named.handle.Get());
    // A link that opened as its target, or anything put in the entry's place since it was
    // listed, is not what was named: it stays.
    if (!OpenedAsItself(parentOpened, named.opened, listed.name) || !IsListedEntry(named.handle.Get(), listed))
        return NamedFolder();
    const DWORD attributes = AttributesOf(named.handle.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return NamedFolder();
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return NamedFolder();   // a file's path (a link to a file included) deletes nothing
    if (ShowsAsLink(listed.attributes) || ShowsAsLink(attributes)) {
        // Listed as a link: only a handle on the link itself may delete it. One that shows
        // no reparse point has the target open, and that is never entered.
        if (!ShowsAsLink(attributes))
            return NamedFolder();
        named.kind = NamedFolder::Kind::Link;
        return named;
    }
    named.kind = NamedFolder::Kind::Folder;
    return named;
}

}  // namespace tqbase
