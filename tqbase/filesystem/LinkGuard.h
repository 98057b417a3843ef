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
#pragma once

#include <afx.h>

namespace tqbase {

// Whether attributes from a listing or GetFileAttributesW mark a link.
bool ShowsAsLink(DWORD attributes);

// The full path of what the system opens for `path` (links resolved), without following a
// link where the system can help it; empty when it cannot tell.
CString OpenedPath(const CString& path);

// Whether the entry `name` of a folder whose opened path is `folderOpened` opens as
// itself: at `folderOpened` + "\" + `name`. An entry that opens elsewhere is a link to
// something outside, even without the reparse-point attribute. When the system cannot
// tell, there is no sign of a link and the entry counts as itself.
bool OpensAsItself(const CString& folderOpened, const CString& entry, const CString& name);

// Deletes the link at `path` itself: opened without following it, and deleted only when
// the opened object reports itself as a reparse point (otherwise the system followed the
// link and the deletion would reach its target). Nothing happens when that cannot be made
// sure.
void RemoveLinkItself(const CString& path);

}  // namespace tqbase
