// SPDX-License-Identifier: MIT
#include "TreeDeletion.h"

#include "EntryHandle.h"
#include "LinkGuard.h"
#include "NamedFolder.h"

#include <utility>
#include <vector>

namespace tqbase {

namespace {

// One folder being emptied: its checked handle, its listing and how far the walk is.
struct Level
{
    FileHandle folder;
    CString opened;
    std::vector<ListedEntry> entries;
    size_t next = 0;
    bool keep = false;        // a drive's root: emptied, never deleted
    bool canDelete = false;   // `folder` holds delete access
};

class Walk
{
public:
    FolderDeletion Run(NamedFolder named);

private:
    void Stays(DWORD error)
    {
        ++m_result.entriesLeft;
        if (m_result.firstError == ERROR_SUCCESS)
            m_result.firstError = error != ERROR_SUCCESS ? error : ERROR_CANT_ACCESS_FILE;
    }
    void Push(FileHandle folder, CString opened, bool keep, bool canDelete);
    void Finish(Level& level);
    void DeleteEntry(const Level& parent, const ListedEntry& entry);
    void DeleteFile(HANDLE file, DWORD listedAttributes, bool canDelete);
    void DeleteLink(HANDLE link, bool canDelete);

    std::vector<Level> m_stack;
    FolderDeletion m_result;
};

void Walk::Push(FileHandle folder, CString opened, bool keep, bool canDelete)
{
    Level level;
    level.folder = std::move(folder);
    level.opened = std::move(opened);
    level.keep = keep;
    level.canDelete = canDelete;
    // A folder that cannot be listed (whole) keeps what was not read; its deletion then
    // fails, and the tally counts it.
    ListEntries(level.folder.Get(), level.entries);
    m_stack.push_back(std::move(level));
}

void Walk::Finish(Level& level)
{
    if (level.keep)
        return;
    if (!level.canDelete) {
        Stays(ERROR_SHARING_VIOLATION);
        return;
    }
    // Refused while anything stays inside.
    if (!DeleteThrough(level.folder.Get()))
        Stays(GetLastError());
}

void Walk::DeleteLink(HANDLE link, bool canDelete)
{
    // Removed as the link itself; never entered, its attributes never changed.
    if (!canDelete || !DeleteThrough(link))
        Stays(canDelete ? GetLastError() : ERROR_SHARING_VIOLATION);
}

void Walk::DeleteFile(HANDLE file, DWORD listedAttributes, bool canDelete)
{
    // The system refuses to delete a read-only file, so that attribute goes first; any
    // other attribute matters only when the file stays.
    if ((listedAttributes & FILE_ATTRIBUTE_READONLY) == 0 && canDelete && DeleteThrough(file))
        return;
    // A read-only file, or one whose deletion failed (it may have turned read-only since
    // it was listed): its attributes are reset, and it gets its chance.
    const DWORD before = AttributesOf(file);
    ResetAttributes(file);
    if (!canDelete) {
        Stays(ERROR_SHARING_VIOLATION);
        return;
    }
    if (!DeleteThrough(file)) {
        Stays(GetLastError());
        return;
    }
    // Its other names keep the attributes they had: they are the same file's.
    if (before != INVALID_FILE_ATTRIBUTES && LinkCount(file) > 1)
        SetAttributes(file, before & ~DWORD{FILE_ATTRIBUTE_REPARSE_POINT});
}

void Walk::DeleteEntry(const Level& parent, const ListedEntry& entry)
{
    const bool listedAsFolder = (entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const DWORD access = listedAsFolder ? kDeleteFolderAccess : kDeleteAccess;
    FileHandle handle(OpenChild(parent.folder.Get(), entry.name, access));
    bool canDelete = handle.IsValid();
    if (!handle.IsValid()) {
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION) {
            Stays(error);   // missing, or no rights: left in place
            return;
        }
        // Held by another handle that shares no deletion: what can be done without
        // deleting it still is.
        handle = FileHandle(OpenChild(parent.folder.Get(), entry.name, access & ~DWORD{DELETE}));
        if (!handle.IsValid()) {
            Stays(GetLastError());
            return;
        }
    }
    // A link the system does not show as one (it opened elsewhere), or anything put in the
    // entry's place since the folder was listed, is not this folder's entry: it stays,
    // untouched.
    CString opened = OpenedPath(handle.Get());
    if (!OpenedAsItself(parent.opened, opened, entry.name) || !IsListedEntry(handle.Get(), entry)) {
        Stays(ERROR_CANT_ACCESS_FILE);
        return;
    }
    if (!listedAsFolder && !ShowsAsLink(entry.attributes)) {
        DeleteFile(handle.Get(), entry.attributes, canDelete);
        return;
    }
    const DWORD attributes = AttributesOf(handle.Get());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        Stays(GetLastError());
        return;
    }
    if (ShowsAsLink(entry.attributes) || ShowsAsLink(attributes)) {
        // Listed as a link: only a handle on the link itself may delete it. One that shows
        // no reparse point has the target open (Wine): it stays, never entered.
        if (ShowsAsLink(attributes))
            DeleteLink(handle.Get(), canDelete);
        else
            Stays(ERROR_CANT_ACCESS_FILE);
        return;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        DeleteFile(handle.Get(), attributes, canDelete);
        return;
    }
    if (!listedAsFolder) {
        Stays(ERROR_CANT_ACCESS_FILE);   // became a folder since it was listed: opened without listing access
        return;
    }
    if ((attributes & ~DWORD{FILE_ATTRIBUTE_DIRECTORY}) != 0)
        ResetAttributes(handle.Get());
    Push(std::move(handle), std::move(opened), false, canDelete);
}

FolderDeletion Walk::Run(NamedFolder named)
{
    if (named.kind == NamedFolder::Kind::Nothing)
        return m_result;
    m_result.namedAFolder = true;
    if (named.kind == NamedFolder::Kind::Link) {
        DeleteLink(named.handle.Get(), named.canDelete);
        return m_result;
    }
    // The named folder keeps its attributes: only what is inside has them reset.
    Push(std::move(named.handle), std::move(named.opened), named.isRoot, named.canDelete);
    while (!m_stack.empty()) {
        Level& level = m_stack.back();
        if (level.next == level.entries.size()) {
            Finish(level);
            m_stack.pop_back();   // closes the folder's handle: a deleted folder goes now
            continue;
        }
        // Copied: a subfolder pushed onto the stack may move the level it came from.
        const ListedEntry entry = level.entries[level.next++];
        DeleteEntry(level, entry);
    }
    return m_result;
}

}  // namespace

FolderDeletion DeleteFolderTree(const CString& folder)
{
    return Walk().Run(OpenNamedFolder(folder));
}

}  // namespace tqbase
