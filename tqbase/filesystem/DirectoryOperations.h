// Folder operations for the host: create a folder with its missing ancestors, list the
// files of a folder, delete a folder with everything in it.
//
// Only `\` separates folder levels here; one trailing `\` is accepted on every folder
// argument.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "../frame/TQExport.h"

// Creates `path` and its missing ancestors, outermost first. `depth` counts the missing
// levels met so far (0 from a host): each missing level raises it, and a level that raises
// it past 20 is not created; the user is told "CreateDirectory <that level> Failed"
// (MyMessageBox, OK only) and the result is 0. So from depth 0 up to 20 missing levels are
// created. 1 when the folder exists at the end through this call, else 0.
// - An existing folder gives 1 at once, whatever `depth` is, and shows nothing.
// - Other failures (a file of that name, no rights, a missing drive) give 0 silently.
// - A trailing `\` creates nothing more than the same path without it.
// - A bare relative name (no `\`, not an existing folder) is created in the current folder.
// - Creation is attempted at every level even when an outer one failed, and a folder made
//   by someone else between the test and the creation counts as a failure.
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
//   (Wine, for Unix symbolic links), the link is left in place.
// - Likewise an entry that the system opens at another place than its own name (a link
//   that does not show as one: Wine shows a Unix symbolic link to a file as a plain file)
//   is left in place with its target, since deleting it by name would delete the target.
// - An empty `folder`, or a lone "\", does nothing. A file's path deletes nothing.
// - A drive root ("C:\") is taken as asked: its content is deleted. Callers must not pass
//   one unless they mean it.
TQBASE_API void DeleteDirectory(CString folder);
