// SPDX-License-Identifier: MIT
// Handles on the entries of a folder being deleted, and everything the deletion does
// through them. Below the named folder nothing is looked up by path: each entry is opened
// relative to the handle of the folder it was listed in (NtCreateFile with a root
// directory), without following a link, and is listed, checked, has its attributes reset
// and is deleted through that one handle.
//
// What Wine 8 does with these calls (read off its behaviour and checked by the tests):
// - A relative open is made from the folder the root handle has open (the server changes
//   into that folder's descriptor), not from its path, so a folder moved away meanwhile is
//   still the one searched. FILE_OPEN_REPARSE_POINT is not honoured for Unix symbolic
//   links: the handle gets the link's target.
// - The path a handle reports is not read off what it opened: the server resolves the
//   folder's path plus the name once more just after the open. A link swapped in and out
//   between the two makes a handle on the link's target report the entry's own path. So
//   the walk also compares the file id the handle reports (read off what it has open)
//   with the id the folder's listing gave for the name.
// - A listing through a handle reads the folder that handle has open, the whole folder at
//   the first call; the handle may hold delete access meanwhile. A symbolic link to a
//   folder is listed with the reparse-point attribute, one to a file as a plain file with
//   the target's id.
// - Deletion through a handle (FileDispositionInfo) removes the name the handle reports
//   when the last handle on the file closes, and only if that name still leads to the same
//   file (same device and inode). Attributes are set on what the handle has open.
// Windows does all of this on the objects themselves.
#pragma once

#include <afx.h>

#include "FileHandle.h"

#include <vector>

namespace tqbase {

// What a listing tells about one entry.
struct ListedEntry
{
    CString name;
    DWORD attributes;
    LONGLONG fileId;   // the system's id of what the name led to when listed; 0 if none
};

// Access for deleting an entry through its handle: DELETE to delete, the attribute rights
// to ask what it is and where it opened and to clear read-only (which makes the system
// refuse the deletion), SYNCHRONIZE for synchronous listing.
constexpr DWORD kDeleteAccess = DELETE | FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE;
// ... and for a folder, listing its entries.
constexpr DWORD kDeleteFolderAccess = kDeleteAccess | FILE_LIST_DIRECTORY;

// Opens the entry `name` of the folder open as `folder`, itself and not what a link leads
// to where the system can help it, with `access`, sharing everything. INVALID_HANDLE_VALUE
// when it cannot be opened; GetLastError() then tells why (ERROR_SHARING_VIOLATION: another
// handle holds it without sharing that access).
HANDLE OpenChild(HANDLE folder, const CString& name, DWORD access);

// Opens a folder by its path (links on the way followed: they are part of how the caller
// named it) to list it and open its entries relative to it; with `access`.
HANDLE OpenFolderByPath(const CString& path, DWORD access);

// Every entry of the folder open as `folder` ("." and ".." left out), as the system lists
// them. False when the folder cannot be listed; `entries` then holds what was read.
bool ListEntries(HANDLE folder, std::vector<ListedEntry>& entries);

// The one entry of the folder open as `folder` that `name` names (its long name, when
// `name` is a short one). False when there is none.
bool FindEntry(HANDLE folder, const CString& name, ListedEntry& entry);

// Whether `entry` has open what the listing found under `listed.name`: the same file id
// (where the listing gave one).
bool IsListedEntry(HANDLE entry, const ListedEntry& listed);

// The attributes of what `entry` has open, as a listing would show them (the reparse
// point attribute included); INVALID_FILE_ATTRIBUTES when the system cannot tell.
DWORD AttributesOf(HANDLE entry);

// Sets the attributes of what `entry` has open, leaving its times as they are.
bool SetAttributes(HANDLE entry, DWORD attributes);

// Sets them to FILE_ATTRIBUTE_NORMAL (a folder keeps its folder attribute), as
// SetFileAttributesW(FILE_ATTRIBUTE_NORMAL) does by name.
bool ResetAttributes(HANDLE entry);

// How many names the file open as `entry` has (hard links); 1 when the system cannot tell.
DWORD LinkCount(HANDLE entry);

// Marks what `entry` has open for deletion: it goes when the last handle on it closes.
// Fails for a read-only file and a folder that is not empty.
bool DeleteThrough(HANDLE entry);

}  // namespace tqbase
