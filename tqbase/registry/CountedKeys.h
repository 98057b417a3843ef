// SPDX-License-Identifier: MIT
// Key and value access by counted name, for what the C-string registry calls cannot do
// safely: names that hold a NUL character (the native key API makes them, and enumeration
// returns them with their full length, while every Win32 call that takes a C string sees
// them cut at the first NUL and so names another key or value), and registry links, which
// a plain open follows to their target.
//
// The calls go to the native key API of ntdll, looked up by name once; where an entry
// point is missing the call answers ERROR_CALL_NOT_IMPLEMENTED (120) and does nothing.
// Statuses are converted to the Win32 codes the rest of the family reports.
#pragma once

#include <windows.h>

#include <cstddef>

namespace tqreg {

// Opens the subkey `name` (`length` characters, NULs allowed) of the open key `parent`
// into `*key` without following it when it is a link: a link opens as the link key itself.
// `parent` must be a real open key, not a predefined root. The Win32 status.
LONG OpenSubKeyItself(HKEY parent, const wchar_t* name, std::size_t length, REGSAM access, HKEY* key);

// Whether an open key (opened without following links) is a registry link: it holds the
// link's REG_LINK value "SymbolicLinkValue". A key with such a value is never descended
// into, whatever else it holds.
bool IsLinkKey(HKEY key);

// Deletes the key behind an open handle: the key itself, never a link's target. It must
// have no subkeys left (else ERROR_ACCESS_DENIED, as RegDeleteKeyW answers). The handle
// still has to be closed afterwards.
LONG DeleteOpenKey(HKEY key);

// Deletes the value `name` (`length` characters, NULs allowed; 0 is the default value).
LONG DeleteValueByCountedName(HKEY key, const wchar_t* name, std::size_t length);

}  // namespace tqreg
