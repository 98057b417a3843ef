// SPDX-License-Identifier: MIT
// Path and file helpers: the host's own folder, path splitting and completion, existence
// and size of files.
//
// Paths are used as given: no function changes letter case, expands variables, strips
// quotes or resolves "." and "..". Both `\` and `/` separate components for splitting
// (GetFilePath, GetFileName); only `\` counts for NormalizeFilePath and ChangeString.
// Every argument is taken by value; the caller's strings never change.
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// Folder of the host program's executable (not of this library), with its trailing
// separator: "C:\Tools\Cleaner\" for C:\Tools\Cleaner\app.exe, "\\server\share\dir\" on a
// share. The executable's name is read into a buffer that grows as needed, so a folder
// longer than 256 characters comes back whole.
TQBASE_API CString GetAppPath();

// 1 when a file or folder of that name exists (the runtime's access test in existence-only
// mode), else 0: missing, malformed, empty and unreachable paths all give 0.
TQBASE_API int IsFileExist(CString path);

// The text up to and including the last `\` or `/` (whichever comes later); empty when
// there is none. GetFilePath(p) + GetFileName(p) == p for every p.
TQBASE_API CString GetFilePath(CString path);

// The text after the last `\` or `/`: the whole path when there is none, empty when the
// path ends with a separator.
TQBASE_API CString GetFileName(CString path);

// Size of the file in bytes, as a full 64-bit count (files over 4 GiB included). -1 when
// the file's status cannot be read (missing, inaccessible, empty path), so that a failure
// differs from an empty file. A folder has size 0, also when named with a trailing
// separator ("C:\dir\") or as a drive root ("C:\"). The framework's file status holds full
// names of fewer than 260 characters only: a longer path (the "\\?\" form included) gives
// -1 too, even for a file that exists.
// Beside the Win32 GetFileSize(HANDLE, LPDWORD): a call with a CString (or a wide text)
// reaches this function, a call with a handle reaches Windows.
TQBASE_API long long GetFileSize(CString path);

// The path with one `\` appended unless it already ends with `\`. An empty path stays
// empty; "C:/dir/" becomes "C:/dir/\".
TQBASE_API CString NormalizeFilePath(CString path);

// The text between double quotes with every `\` doubled: C:\a\b.txt gives "C:\\a\\b.txt",
// an empty text gives "". Other characters, quotes included, pass unchanged.
TQBASE_API CString ChangeString(CString text);
