// SPDX-License-Identifier: MIT
// The older registry helpers. Unlike the TQReg family they never ask IsWow64 and never add
// KEY_WOW64_64KEY: a 32-bit process under WOW64 works in the redirected 32-bit view
// (HKLM\SOFTWARE\WOW6432Node). Each uses one fixed access: KEY_ALL_ACCESS to write,
// KEY_READ to read, KEY_READ | KEY_WRITE for RegCreateItem, KEY_WRITE for TQRegDeleteKey.
// Every key they open is closed before they return; the caller's root never is.
//
// Results (each function has its own meaning, see below):
// - The setters answer 0 when the value was written, ERROR_INVALID_HANDLE (6) when the key
//   could neither be created nor opened, and the write's own status when the platform
//   refused the write (a refused write is never reported as success).
// - RegCreateItem answers the open's status when the parent key cannot be opened (never the
//   0 of success).
// - TQRegDeleteKey deletes a value, never a key; its three outcomes have three results
//   (the TQREGDELETEKEY_ constants below).
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// Results of TQRegDeleteKey.
enum : int
{
    TQREGDELETEKEY_REFUSED = 0,        // the value is missing or its deletion was refused
    TQREGDELETEKEY_KEY_NOT_OPENED = 1, // the key is missing or write access was refused
    TQREGDELETEKEY_DELETED = 2,        // the value was deleted
};

// Writes `text` as REG_SZ with its terminating null into root\path (created when missing).
TQBASE_API int SetRegStringValue(HKEY root, CString path, CString name, CString text);
// Writes the four bytes of `value` as REG_DWORD into root\path (created when missing).
TQBASE_API int SetRegIntValue(HKEY root, CString path, CString name, int value);

// 1 with the number in `value` when the value's data has at most four bytes, whatever its
// type (fewer bytes fill the low bytes); else 0 with `value` unchanged. A null root gives
// 0 without any registry call.
TQBASE_API int GetRegIntValue(HKEY root, CString path, CString name, int& value);
// 1 with the data read as UTF-16 text (up to its first null, or its end), whatever the
// type and however long; an empty value gives 1 and an empty text. Else 0, text empty.
TQBASE_API int GetRegStringValue(HKEY root, CString path, CString name, CString& text);

// Creates (or opens) the key root\parent\item. 0 when it exists afterwards; the open's
// status when the parent cannot be opened (nothing is created); ERROR_INVALID_HANDLE (6)
// when the parent opened but the item key could not be created or opened.
TQBASE_API int RegCreateItem(HKEY root, CString parent, CString item);

// Deletes the value `name` of root\path (an empty name: the default value); the key stays.
// TQREGDELETEKEY_DELETED (2), TQREGDELETEKEY_REFUSED (0) or TQREGDELETEKEY_KEY_NOT_OPENED (1).
TQBASE_API int TQRegDeleteKey(HKEY root, CString path, CString name);
