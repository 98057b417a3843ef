// SPDX-License-Identifier: MIT
// The link guard of folder deletion: how a deleting walk recognises a link (junction,
// symbolic link, any other reparse point, or a name that the system opens somewhere else)
// and removes the link alone, never its target.
//
// Every decision that keeps a deletion from reaching through a link is made here, so a
// faster walk can reuse it whole. Under Wine 8, a Unix symbolic link to a folder shows as
// a folder with the reparse-point attribute but opens as its target even when asked not to
// follow it, and a Unix symbolic link to a file shows as a plain file: such links cannot
// be deleted without deleting through them, so they are left in place with their targets.
//
// The decisions come in two forms: by name (each opens the entry for itself), for the
// folder a caller names, and on a handle the walk already holds (EntryHandle.h), for the
// entries inside it, so that the walk opens each entry once. A handle of a Wine symbolic
// link to a file reports nothing of the link (no reparse point, the target's attributes,
// the target's file id, as the listing does): only where it opened tells it apart, so the
// walk asks every handle for its full path. That query is the one call per entry that a
// plain deletion by name does not make.
#pragma once

#include <afx.h>

namespace tqbase {

// Whether attributes from a listing or GetFileAttributesW mark a link.
bool ShowsAsLink(DWORD attributes);

// The full path of what the system opens for `path` (links resolved), without following a
// link where the system can help it; empty when it cannot tell.
CString OpenedPath(const CString& path);

// The full path of what `handle` has open, in the form OpenedPath(path) gives; empty when
// the system cannot tell.
CString OpenedPath(HANDLE handle);

// Whether an entry that opened at `opened` is the entry `name` of a folder whose opened
// path is `folderOpened`: at `folderOpened` + "\" + `name`. An entry that opens elsewhere
// is a link to something outside, even without the reparse-point attribute. When the
// system cannot tell (either path empty), there is no sign of a link and the entry counts
// as itself.
bool OpenedAsItself(const CString& folderOpened, const CString& opened, const CString& name);

// The same for the entry at the path `entry`, opened here for the question.
bool OpensAsItself(const CString& folderOpened, const CString& entry, const CString& name);

// Whether what `handle` has open is a link itself (the system reports a reparse point on
// it), not what a link leads to. False when the system cannot tell.
bool IsLinkItself(HANDLE handle);

// Deletes the link at `path` itself: opened without following it, and deleted only when
// the opened object reports itself as a reparse point (otherwise the system followed the
// link and the deletion would reach its target). Nothing happens when that cannot be made
// sure.
void RemoveLinkItself(const CString& path);

}  // namespace tqbase
