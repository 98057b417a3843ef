// SPDX-License-Identifier: MIT
// What lies below a scratch folder, for checks that a call changed only what it named, and
// the guard that every path a deleting test passes lies strictly inside its scratch folder.
#pragma once

#include "TempFolder.h"

#include <afx.h>

#include <set>
#include <string>

// Relative names of every entry below `folder` ("a", "a\b.txt"; folders end with "\"),
// links listed but never entered.
std::set<std::wstring> ListTree(const CString& folder);

// True only for a path strictly below the scratch folder (after "\\?\" is taken off):
// never empty, never "\", never a drive root, never the folder itself.
bool InsideScratch(const TempFolder& scratch, const CString& path);
