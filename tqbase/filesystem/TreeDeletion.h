// SPDX-License-Identifier: MIT
// Folder deletion from handles: the walk behind DeleteDirectory, with a tally of what it
// could not delete.
//
// How it goes (NamedFolder.h, EntryHandle.h, LinkGuard.h): the caller's path becomes one
// checked handle on the named folder. The walk lists each folder through its own handle,
// opens each entry relative to that handle without following a link, asks the entry's
// handle where it opened (an entry that opened anywhere but at its folder's path plus its
// own name is a link that does not show as one, or was moved meanwhile: it stays), and
// clears attributes and deletes through that handle. A folder is emptied through the
// handle it was checked with and then deleted through it. No entry is looked up by path
// once its handle is checked, and an entry that cannot be opened is left in place, so a
// folder swapped for a link during the walk can never lead it outside the tree.
//
// Attributes are reset where they matter: before deleting a read-only file, before
// emptying a folder with any attribute besides the folder one, and on a file that its
// deletion left in place, so whatever stays has them reset. A file with other names
// (hard links) outside the tree gets its attributes back once its name in the tree is
// gone, since they are the other names' attributes too.
//
// An entry that another handle holds without sharing deletion is opened without delete
// access instead: its attributes are reset and a folder is emptied, and it stays.
//
// The folders being walked are kept on a stack on the heap, so no depth of folders can
// exhaust the caller's stack.
#pragma once

#include <afx.h>

namespace tqbase {

struct FolderDeletion
{
    bool namedAFolder = false;        // the path named a folder (or a folder link) to delete
    unsigned long entriesLeft = 0;    // entries that stay, the named folder included
    DWORD firstError = ERROR_SUCCESS; // the system's reason for the first entry that stays
};

// Deletes the folder that `folder` names, in whichever spelling, with everything in it;
// a drive's root is emptied and kept. See DirectoryOperations.h for what goes and what
// stays.
FolderDeletion DeleteFolderTree(const CString& folder);

}  // namespace tqbase
