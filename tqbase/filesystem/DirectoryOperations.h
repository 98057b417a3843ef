// SPDX-License-Identifier: MIT
// Folder operations for the host: create a folder with its missing ancestors, list the
// files of a folder, delete a folder with everything in it.
//
// Creation and deletion take `\` and `/` alike as separators of folder levels, and
// separators and "." components at the end of their folder argument name no level of their
// own. The listing accepts one trailing `\`.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "../frame/TQExport.h"

// Creates `path` and its missing ancestors, outermost first. `depth` counts the missing
// levels met so far (0 from a host): each missing level raises it, and a level that raises
// it past 20 is not created; the user is told "CreateDirectory <that level> Failed"
// (MyMessageBox, OK only) and the result is 0. So from depth 0 up to 20 missing levels are
// created. 1 when every folder of the path exists at the end, else 0.
// - An existing folder gives 1 at once, whatever `depth` is, and shows nothing.
// - Other failures (a file of that name, no rights, a missing drive) give 0 silently.
// - Trailing separators and "." components are no level: "a\b\", "a\b\\" and "a\b\."
//   create and count exactly what "a\b" does. Neither is a root ("\x\y" from the current
//   drive's root counts two levels).
// - A bare relative name (no separator, not an existing folder) is created in the current
//   folder.
// - Creation is attempted at every level even when an outer one failed; a folder made by
//   someone else between the test and the creation counts as there.
TQBASE_API int RecursiveCreateDirectory(CString path, int depth);

// Appends to `names` the names (last component only) of the files in `folder` that match
// `pattern` (empty: "*.*", every name). Folders are neither listed nor entered; hidden and
// system files are listed; entries already in `names` stay in front. Order: as the file
// system returns them. A missing folder or no match leaves `names` unchanged. An empty
// `folder` searches the root of the current drive.
TQBASE_API void EnumFiles(CString folder, CStringArray& names, CString pattern);

// Deletes `folder` with everything in it, depth first. Read-only, hidden and system entries
// are deleted too (their attributes are reset first). Failures are skipped: what cannot be
// deleted stays, and so do the folders above it.
// - A link (junction, symbolic link, or any other reparse point) found in the tree, or
//   given as `folder`, is removed as a link: never entered, its attributes never changed,
//   so its target and everything in it stay untouched. It is deleted only through a handle
//   that the system confirms is the link itself; where the system opens the target instead
//   (Wine, for Unix symbolic links), the link is left in place. Wine does not list a
//   dangling Unix symbolic link at all, so it stays too; a folder that still holds a link
//   stays with it.
// - Likewise an entry that the system opens at another place than its own name (a link
//   that does not show as one: Wine shows a Unix symbolic link to a file as a plain file)
//   is left in place with its target, since deleting it would delete the target.
// - Another process that swaps a folder of the tree, or the named folder itself, for a
//   link while the deletion runs cannot lead it outside: every entry is opened relative to
//   the folder it was listed in and deleted through the handle that was checked, never
//   looked up by its path again (TreeDeletion.h).
// - Every spelling of a folder names the same entry: trailing separators of either kind,
//   "\." and "\sub\.." at the end, forward slashes inside, a "\\?\" prefix, a relative
//   path with "..", a short (8.3) name. So a link named in any spelling is the link, never
//   its target.
// - An empty `folder`, one made of separators only, and any spelling of the current
//   drive's root that names no drive ("\", "/", "\.", "\x\..") do nothing. A file's path
//   (a link to a file included) deletes nothing.
// - A drive root ("C:\", "C:", "\\?\C:\", "C:\sub\..") is taken as asked: its content is
//   deleted, and the root itself stays, as the system keeps it. Callers must not pass one
//   unless they mean it.
// - A file with other names (hard links) outside the tree keeps its attributes there: they
//   are put back once its name in the tree is gone.
// - Folders of any depth: the walk keeps its place on the heap, not on the caller's stack.
TQBASE_API void DeleteDirectory(CString folder);
