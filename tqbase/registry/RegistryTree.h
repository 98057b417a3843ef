// SPDX-License-Identifier: MIT
// The TQReg family on whole keys: listing subkeys and value names, testing for values,
// clearing a key's values and deleting a key with its whole subtree. They follow the view
// rule of RegistryValues.h (KEY_WOW64_64KEY under WOW64, asked at every call): KEY_READ for
// the listings and tests, KEY_ALL_ACCESS for clearing and tree deletion.
//
// Listings empty the caller's array first and then append the names in the platform's
// enumeration order. Each name is read into a buffer of 1024 characters (terminator
// included): key names never exceed that, and a value name of 1024 or more characters ends
// the value listing at its index, so it and every value after it are not listed (nor
// found by TQRegValueExistW, nor deleted by TQRegClearValuesW). The default value, when
// set, is listed as an empty name.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "../frame/TQExport.h"

// Subkey names of root\path. False (array empty) only when the key cannot be opened; an
// enumeration error ends the list with true.
TQBASE_API bool TQRegGetSubKeysW(HKEY root, wchar_t* path, CStringArray& names);
// Value names of root\path; as TQRegGetSubKeysW.
TQBASE_API bool TQRegGetValuesW(HKEY root, wchar_t* path, CStringArray& names);

// True when a value of exactly `name` is listed. The match is case-sensitive, although
// the platform itself ignores case: a value stored as "Name" is not found as "name".
// Listed names compare by their full length, so a name holding a NUL ("\0hidden") is
// never taken for the default value or for the part before its NUL.
TQBASE_API bool TQRegValueExistW(HKEY root, wchar_t* path, wchar_t* name);
// True when the key holds at least one value (a set default value counts, subkeys do not).
TQBASE_API bool TQRegGetKeyValueCountW(HKEY root, wchar_t* path);
// Deletes every listed value of root\path, the default value only when `withDefault`.
// Subkeys are never touched. False only when the key cannot be opened for full access;
// a single refused deletion is skipped. Each value is deleted by its full listed name, so
// a name that holds a NUL is deleted as itself; only the name of length 0 is the default.
TQBASE_API bool TQRegClearValuesW(HKEY root, wchar_t* path, bool withDefault);

// Deletes root\path with everything below it, depth first, each key after its subkeys, in
// enumeration order. The platform's status: 0 when all is gone; the open's status when the
// key cannot be opened (2 when missing); the first failing subkey's status at once, with
// the subtrees before it gone and it, its later siblings and the key itself kept. Any
// depth works: the walk keeps one open key per level on the heap, not on the caller's
// stack (Windows allows 512 levels; Wine accepts far deeper chains).
// 8 when memory for the walk runs out.
// - Registry links are never followed: a link inside the tree, or named as root\path
//   itself, is deleted as a link and its target stays as it is. A key holding a REG_LINK
//   value "SymbolicLinkValue" counts as a link and is not descended into. Where the
//   platform refuses to delete a link, its status is answered and the link stays.
// - Subkeys are addressed by the full name that enumeration returns, NUL characters
//   included (names that the native key API can make), never by a name cut at a NUL.
// - Each key is deleted through the handle it was opened with, in the view it was opened
//   in; the native key API must be present (else 120, ERROR_CALL_NOT_IMPLEMENTED).
// - Racing another thread that adds keys below the tree, the answer is 0, 2 (the tree was
//   gone already) or 5 (ERROR_ACCESS_DENIED: a subkey appeared after the key's own loop
//   had ended, so the key's final deletion was refused; what was listed before is gone).
//   A writer meanwhile may see 1018 (ERROR_KEY_DELETED) for a key deleted under it.
// - An empty path deletes the root key given, with everything below it. For a predefined
//   root (HKEY_CURRENT_USER...) that is every key under it: callers must not pass one
//   with an empty path unless they mean it.
TQBASE_API unsigned long TQRegDeleteTreeW(HKEY root, CString& path);
