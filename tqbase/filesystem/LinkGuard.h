// SPDX-License-Identifier: MIT
// The link guard of folder deletion: how the deleting walk recognises, on a handle it
// holds, a link (junction, symbolic link, any other reparse point, or an entry that the
// system opened somewhere else) so that it removes the link alone and never its target.
//
// Every decision that keeps a deletion from reaching through a link is made here. Under
// Wine 8 a Unix symbolic link to a folder is listed as a folder with the reparse-point
// attribute, a Unix symbolic link to a file as a plain file, and both open as their target
// even when asked not to follow them; the handle then reports nothing of the link (no
// reparse point, the target's attributes and file id). Only where the handle opened tells
// them apart, so the walk asks every handle for its full path and compares it with the
// path of the folder it was listed in plus its own name. An entry that opened anywhere
// else, or whose path the system cannot tell, is not deleted.
#pragma once

#include <afx.h>

namespace tqbase {

// Whether attributes from a listing or a handle mark a link.
bool ShowsAsLink(DWORD attributes);

// The full path of what `handle` has open (links resolved, as the system reports it);
// empty when the system cannot tell. Paths of any length (Wine's GetFinalPathNameByHandleW
// answers only below MAX_PATH characters; the object's name query stands in for it).
CString OpenedPath(HANDLE handle);

// Whether an entry that opened at `opened` is the entry `name` of a folder whose opened
// path is `folderOpened`: at `folderOpened` + "\" + `name`, case aside. An entry that
// opened elsewhere is a link to something else (or was moved meanwhile); when the system
// cannot tell (either path empty) nothing shows that the entry is itself, so it is not.
bool OpenedAsItself(const CString& folderOpened, const CString& opened, const CString& name);

}  // namespace tqbase
