// SPDX-License-Identifier: MIT
// Drive capacity and its display text.
//
// The drive is named by the first character of the path: "D:\Data\file.txt" and "D" both
// ask about D:\; the rest of the path is not looked at. A path that does not start with a
// drive letter (a share such as \\server\share) names no drive.
//
// Results are byte counts; 0 stands both for a drive without space and for one that cannot
// be asked (missing, not ready, no drive letter). An empty path gives 0 (and the text
// "0") without asking the system.
//
// The free figure is what the system reports as the drive's total free space
// (GetDiskFreeSpaceExW's lpTotalNumberOfFreeBytes), not the caller's quota. Under Wine
// the system itself reports the space that unprivileged users may use for both.
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// Total size of the drive of `path` in bytes; 0 when it cannot be read.
TQBASE_API long long GetDiskTotalSpace(CString path);

// Free bytes of the drive of `path`; 0 when it cannot be read.
// Beside the Win32 GetDiskFreeSpaceW(LPCWSTR, LPDWORD x4): a call with one CString (or
// wide text) reaches this function, a call with the five Win32 arguments reaches Windows.
TQBASE_API long long GetDiskFreeSpaceW(CString path);

// Size text of GetDiskTotalSpace(path) and of GetDiskFreeSpaceW(path), and "0" for a
// drive that cannot be read. The text counts in powers of 1024; the fractional forms are
// padded on the left to five characters before the unit, so they keep their width:
//
//   bytes <= 1024               the count itself, no unit      "1024"
//   bytes <= 1048576 (1 MB)     whole KB, remainder dropped    "1023KB"
//   bytes <= 1073741824 (1 GB)  MB with one decimal            "  1.0MB", " 74.9MB"
//   bytes <= 1099511627776      GB with one decimal            " 74.9GB", "465.8GB"
//   larger                      TB with one decimal            "  2.0TB"
//
// Each boundary belongs to the smaller unit: exactly 1 GB reads "1024.0MB".
TQBASE_API CString GetDiskTotalSpaceString(CString path);
TQBASE_API CString GetDiskFreeSpaceString(CString path);
