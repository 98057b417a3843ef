// SPDX-License-Identifier: MIT
// The one place where folder deletion turns the caller's path into a handle. Below it only
// handles travel (TreeDeletion.h): no name is looked up again once its handle is checked.
//
// The path is read in every spelling as one entry: trailing separators of either kind,
// "\." and "\sub\.." at the end, forward slashes inside, a "\\?\" or "\\.\" prefix, a
// relative path with "..", a short (8.3) name, other case. Its folder part is opened by
// path, links on the way followed (they are part of how the caller named it); the named
// entry itself is opened relative to that handle without following a link, and the
// system is asked where it opened. A link given as the folder is thus the link, never its
// target: it opens as itself (Windows) and is deleted as a link, or it opens elsewhere
// (Wine, for a Unix symbolic link) and is left alone.
//
// Decisions on awkward input:
// - Empty, separators only, or a root spelled without a drive ("\", "/", "\.", "\x\..")
//   names nothing. A share's root ("\\server\share") names nothing either.
// - A drive's root, in any spelling ("Q:\", "Q:", "Q:.", "\\?\Q:\", "\\.\Q:\",
//   "Q:\sub\.."), is opened as the root: its content may go, the root itself stays.
// - A file (a link to a file included), a missing entry and an entry that cannot be
//   opened name nothing to delete.
#pragma once

#include <afx.h>

#include "FileHandle.h"

namespace tqbase {

struct NamedFolder
{
    enum class Kind
    {
        Nothing,   // nothing to delete
        Link,      // a link opened as itself: delete it through `handle`, never enter it
        Folder,    // a folder opened as itself: empty it through `handle`
    };
    Kind kind = Kind::Nothing;
    FileHandle handle;
    CString opened;           // where `handle` opened, as OpenedPath reports it
    bool isRoot = false;      // a drive's root: emptied, never deleted
    bool canDelete = false;   // `handle` holds delete access
};

// Opens and checks what `folder` names, in whichever spelling.
NamedFolder OpenNamedFolder(const CString& folder);

}  // namespace tqbase
