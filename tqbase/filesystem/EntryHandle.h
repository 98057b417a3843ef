// SPDX-License-Identifier: MIT
// One handle per entry of a folder being deleted: the entry is opened once, without
// following a link, and everything the deletion does to it (reading where it opened,
// clearing its attributes, deleting it) goes through that handle, so the system opens the
// entry once, as a plain DeleteFileW does, instead of once per call made by name.
//
// The handle is asked for DELETE (to delete through it), FILE_READ_ATTRIBUTES (to ask what
// it is and where it opened) and FILE_WRITE_ATTRIBUTES (to clear read-only, which makes
// the system refuse the deletion); it shares everything, so it disturbs no other reader.
// Under Wine 8, both architectures, SetFileInformationByHandle with FileDispositionInfo
// and FileBasicInfo, and GetFileInformationByHandleEx with FileAttributeTagInfo, work on
// such a handle: a file (read-only once its attribute is cleared, hidden, system) and an
// empty folder go when the handle closes; a read-only file is refused (access denied),
// a folder with something in it too (not empty).
#pragma once

#include <afx.h>

#include "FileHandle.h"

namespace tqbase {

// Opens the entry at `path` itself, never what a link leads to where the system can help
// it, with `access`; INVALID_HANDLE_VALUE when it cannot be opened.
HANDLE OpenWithoutFollowing(const CString& path, DWORD access);

// Opens the entry at `path` to delete it (the access above); INVALID_HANDLE_VALUE when
// it cannot be opened so (it is in use without shared deletion, or no rights).
HANDLE OpenForDeletion(const CString& path);

// Sets the attributes of what `entry` has open to FILE_ATTRIBUTE_NORMAL (a folder keeps
// its folder attribute), leaving its times as they are; as SetFileAttributesW does by name.
bool ResetAttributes(HANDLE entry);

// Marks what `entry` has open for deletion: it goes when the last handle on it closes.
// Fails for a read-only file and a folder that is not empty.
bool DeleteThrough(HANDLE entry);

}  // namespace tqbase
