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
//   stays with it. The decisions are those of LinkGuard.h.
// - Likewise an entry that the system opens at another place than its own name (a link
//   that does not show as one: Wine shows a Unix symbolic link to a file as a plain file)
//   is left in place with its target, since deleting it by name would delete the target.
// - Every spelling of a folder names the same entry: trailing separators of either kind,
//   "\." and "\sub\.." at the end, forward slashes inside, a "\\?\" prefix, a relative
//   path with "..", a short (8.3) name. So a link named in any spelling is the link, never
//   its target.
// - An empty `folder`, one made of separators only, and any spelling of the current
//   drive's root that names no drive ("\", "/", "\.", "\x\..") do nothing. A file's path
//   (a link to a file included) deletes nothing.
// - A drive root ("C:\") is taken as asked: its content is deleted. Callers must not pass
//   one unless they mean it.
//
// How it goes, and why (EntryHandle.h, LinkGuard.h): the named folder is checked by name,
// in every spelling, once. Inside it, each listed entry that does not show as a link is
// opened once, without following a link and with delete access, and everything else
// happens through that handle: the system is asked where it opened (an entry that opened
// elsewhere is a link that does not show as one, and stays), a read-only file has its
// attribute cleared, a file goes by marking the handle for deletion, a folder is asked
// whether it became a link since it was listed and closed again before it is emptied (a
// folder's listing does not share deletion: with a delete handle open on the folder, the
// listing fails), then opened and checked once more and deleted the same way. So
// the system opens each entry once, as a plain DeleteFileW walk does; asking for the path
// is the one call more, and Wine 8 needs it (its handle on a Unix symbolic link to a file
// is the target's, with nothing else to tell them apart). Attributes are reset only where
// they matter: before deleting a read-only file, before emptying a folder with any
// attribute besides the folder one, and on a file that its deletion left in place, so
// whatever stays has them reset exactly as before. An entry that cannot be opened for
// deletion (another handle holds it without shared deletion) gets the calls by name.
TQBASE_API void DeleteDirectory(CString folder);
