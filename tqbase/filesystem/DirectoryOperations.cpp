// SPDX-License-Identifier: MIT
#include "DirectoryOperations.h"

#include "../dictionary/LibraryTexts.h"
#include "EntryHandle.h"
#include "LinkGuard.h"
#include "PathText.h"
#include "../ui/MessageBox.h"

#include <shlwapi.h>

#include <cwchar>

namespace {

constexpr int kNestingLimit = 20;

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
    full = full.Left(tqbase::FolderLevelsLength(full, full.GetLength()));
    if (extended && full.GetLength() >= MAX_PATH - 12)
        full = L"\\\\?\\" + full;
    return full;
}

// The folder that a DeleteDirectory argument names, as one full path whatever its
// spelling, so the link test below sees the named entry itself and not what a trailing
// separator, "\.", "\sub\.." or a short name would lead to. Empty when it names nothing
// to delete: an empty text, a text of separators only, or a spelling of the current
// drive's root that names no drive ("\", "/", "\.", "\x\..").
CString NamedFolder(const CString& folder)
{
    if (wcsspn(folder, L"\\/") == static_cast<size_t>(folder.GetLength()))
        return CString();   // empty, or separators only
    int levels = tqbase::FolderLevelsLength(folder, folder.GetLength());
    CString full = FullFolderPath(folder.Left(levels));
    if (full.IsEmpty())
        return full;
    // "C:..." or "\\?\C:..." name their drive; anything else that comes out as a root
    // (a share's root included) was not asked for as one.
    const bool namesADrive = (folder.GetLength() >= 2 && folder[1] == L':') ||
                             (folder.GetLength() >= 6 && folder.Left(2) == L"\\\\" && folder[5] == L':');
    const bool isARoot = tqbase::FolderLevelsLength(full, full.GetLength()) == tqbase::RootLength(full, full.GetLength());
    if (isARoot && !namesADrive)
        return CString();
    return full;
}

// Whether the named folder is a link, however it shows: with the reparse-point attribute,
// or by opening at another place than its own (long) name in its parent folder.
bool NamedFolderIsLink(const CString& folder)
{
    if (tqbase::ShowsAsLink(GetFileAttributesW(folder)))
        return true;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(folder, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    if (tqbase::ShowsAsLink(data.dwFileAttributes))
        return true;
    int last = tqbase::LastSeparator(folder, folder.GetLength());
    if (last < 0)
        return false;
    CString parent = folder.Left(last + 1);
    return !tqbase::OpensAsItself(tqbase::OpenedPath(parent), folder, data.cFileName);
}

void EmptyFolder(const CString& folder, const CString& folderOpened);

// Deletes the entry `name` of a folder by its path `entry`, opening it once for each call
// made by name: the way of the walk for an entry that cannot be opened for deletion (in
// use without shared deletion, say), where each call may still do its part.
void DeleteEntryByName(const CString& entry, const CString& name, bool isFolder, const CString& folderOpened)
{
    // A link the system does not show as one cannot be removed without its target: it
    // stays, untouched.
    if (!tqbase::OpensAsItself(folderOpened, entry, name))
        return;
    SetFileAttributesW(entry, FILE_ATTRIBUTE_NORMAL);
    if (isFolder) {
        EmptyFolder(entry, tqbase::OpenedPath(entry));
        RemoveDirectoryW(entry);
    } else {
        DeleteFileW(entry);
    }
}

// What the listing of a folder tells about one entry that is not shown as a link.
struct ListedEntry
{
    CString path;
    CString name;
    bool isFolder;
    bool readOnly;
    bool plainAttributes;   // nothing that resetting the attributes would change for a folder
};

// Deletes a listed file through `handle`, which is the file itself. What stays has its
// attributes reset, as the calls by name leave it.
void DeleteFileThrough(HANDLE handle, bool readOnly)
{
    // The system refuses to delete a read-only file, so that attribute goes first; any
    // other attribute matters only when the file stays. A file that turned read-only since
    // it was listed gets its second chance.
    if (readOnly)
        tqbase::ResetAttributes(handle);
    if (tqbase::DeleteThrough(handle) || readOnly)
        return;
    tqbase::ResetAttributes(handle);
    tqbase::DeleteThrough(handle);
}

// Deletes a listed entry of a folder whose opened path is `folderOpened` through one
// handle: opened without following a link, asked where it opened, and deleted through it.
void DeleteEntry(const ListedEntry& listed, const CString& folderOpened)
{
    CString opened;
    {
        tqbase::FileHandle handle(tqbase::OpenForDeletion(listed.path));
        if (!handle.IsValid()) {
            DeleteEntryByName(listed.path, listed.name, listed.isFolder, folderOpened);
            return;
        }
        opened = tqbase::OpenedPath(handle.Get());
        // A link the system does not show as one (it opened elsewhere) cannot be removed
        // without its target: it stays, untouched.
        if (!tqbase::OpenedAsItself(folderOpened, opened, listed.name))
            return;
        if (!listed.isFolder) {
            DeleteFileThrough(handle.Get(), listed.readOnly);
            return;
        }
        // A folder that became a link since it was listed is removed as one, never entered.
        if (tqbase::IsLinkItself(handle.Get())) {
            tqbase::DeleteThrough(handle.Get());
            return;
        }
        if (!listed.plainAttributes)
            tqbase::ResetAttributes(handle.Get());
    }
    // A folder's listing opens it without sharing its deletion, so no handle with delete
    // access may be open on it meanwhile: the emptied folder is opened, and checked, again.
    EmptyFolder(listed.path, opened);
    tqbase::FileHandle emptied(tqbase::OpenForDeletion(listed.path));
    if (!emptied.IsValid()) {
        // It cannot be opened for deletion now: the call by name, as for any such entry.
        RemoveDirectoryW(listed.path);
        return;
    }
    if (tqbase::OpenedAsItself(folderOpened, tqbase::OpenedPath(emptied.Get()), listed.name))
        tqbase::DeleteThrough(emptied.Get());   // refused while anything stays inside
}

// Deletes everything in a folder that is known not to be a link, whose opened path is
// `folderOpened`; the links in it are removed as links.
void EmptyFolder(const CString& folder, const CString& folderOpened)
{
    CFileFind finder;
    BOOL more = finder.FindFile(folder + L"\\*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots())
            continue;
        CString entry = finder.GetFilePath();
        if (finder.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT)) {
            tqbase::RemoveLinkItself(entry);
            continue;
        }
        const ListedEntry listed{entry, finder.GetFileName(), finder.IsDirectory() != FALSE,
                                 finder.IsReadOnly() != FALSE,
                                 !finder.MatchesMask(~DWORD{FILE_ATTRIBUTE_DIRECTORY})};
        DeleteEntry(listed, folderOpened);
    }
    finder.Close();
}

// Empties and removes a folder that is known not to be a link.
void DeleteTree(const CString& folder)
{
    EmptyFolder(folder, tqbase::OpenedPath(folder));
    RemoveDirectoryW(folder);
}

}  // namespace

int RecursiveCreateDirectory(CString path, int depth)
{
    // Trailing separators and "." components name no level of their own: they are neither
    // counted nor created.
    path = path.Left(tqbase::FolderLevelsLength(path, path.GetLength()));
    if (PathIsDirectoryW(path))
        return 1;
    const int root = tqbase::RootLength(path, path.GetLength());
    if (root > 0 && path.GetLength() <= root)
        return 0;   // a drive or share that is not there cannot be made
    ++depth;
    if (depth > kNestingLimit) {
        MyMessageBox(tqtext::TextWith(tqtext::LibraryText::CreateDirectoryFailed, path), 0);
        return 0;
    }
    int last = tqbase::LastSeparator(path, path.GetLength());
    if (last < 0) {
        // A bare relative name: nothing above it to create, so it goes into the current
        // folder.
        return CreateDirectoryW(path, nullptr) ? 1 : 0;
    }
    // Above the first level there is only the root, which is no level either.
    int parentResult = last < root ? 1 : RecursiveCreateDirectory(path.Left(last), depth);
    BOOL created = CreateDirectoryW(path, nullptr);
    // A folder that someone else made meanwhile is there all the same.
    return (parentResult && (created || PathIsDirectoryW(path))) ? 1 : 0;
}

void EnumFiles(CString folder, CStringArray& names, CString pattern)
{
    if (pattern.IsEmpty())
        pattern = L"*.*";
    folder = folder.Left(tqbase::FolderArgumentLength(folder, folder.GetLength()));
    CFileFind finder;
    BOOL more = finder.FindFile(folder + L"\\" + pattern);
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDots() || finder.IsDirectory())
            continue;
        names.Add(finder.GetFileName());
    }
    finder.Close();
}

void DeleteDirectory(CString folder)
{
    CString named = NamedFolder(folder);
    if (named.IsEmpty())
        return;
    // A file's path (a link to a file included) and a missing name delete nothing.
    DWORD attributes = GetFileAttributesW(named);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return;
    if (NamedFolderIsLink(named)) {
        tqbase::RemoveLinkItself(named);
        return;
    }
    DeleteTree(named);
}
