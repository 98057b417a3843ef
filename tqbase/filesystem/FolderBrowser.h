// SPDX-License-Identifier: MIT
// The shell's folder browser, for a host that lets the user pick a folder.
#pragma once

#include <afxwin.h>

#include "../frame/TQExport.h"

// Shows the shell's folder browser (file-system folders only, new dialog style, the tree
// starting at the desktop, nothing preselected) owned by `owner`, with `title` above the
// tree, and waits until the user closes it. `folder` is emptied first.
// - A folder chosen: 1, `folder` is its path ("C:\Data", "C:\" for a drive).
// - Cancelled, or an item without a file-system path chosen: 1, `folder` stays empty.
// - The shell's allocator cannot be had, or the chosen item gives an empty path: 0.
// The calling thread must pump messages and have COM initialised (the new dialog style
// needs it); the library does not initialise COM itself.
TQBASE_API int SelFolder(HWND owner, CString& folder, CString title);
