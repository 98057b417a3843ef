// SPDX-License-Identifier: MIT
// Registry locations as the user writes them: a root ("HKCU", "HKEY_CURRENT_USER", ...,
// in any letter case) and a path below it, separated by backslashes. White space around
// the text and backslashes at its end are dropped. Free of user-interface code.
#pragma once

#include <afx.h>

struct RegistryLocation
{
    HKEY root = nullptr;
    CString rootName;   // the short form: HKCU, HKLM, HKCR, HKU or HKCC
    CString path;       // below the root; empty for the root itself

    // "HKCU\Software\Wine"
    CString Text() const { return path.IsEmpty() ? rootName : rootName + L"\\" + path; }
    // The location one level up; the root stays the root.
    RegistryLocation Parent() const;
    RegistryLocation Child(const CString& name) const;
};

// False (location untouched) when the text does not start with a known root.
bool ParseRegistryLocation(const CString& text, RegistryLocation& location);
