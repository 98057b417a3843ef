// SPDX-License-Identifier: MIT
#include "DirectoryOperations.h"

#include "../dictionary/LibraryTexts.h"
#include "PathText.h"
#include "TreeDeletion.h"
#include "../ui/MessageBox.h"

#include <shlwapi.h>

namespace {

constexpr int kNestingLimit = 20;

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
    tqbase::DeleteFolderTree(folder);
}
