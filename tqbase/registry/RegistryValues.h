// SPDX-License-Identifier: MIT
// The TQReg family's view rule and its single-value functions.
//
// View rule: every TQReg function asks IsWow64 at each call and, when the process is a
// 32-bit process under WOW64, adds KEY_WOW64_64KEY (0x0100) to the access of every key it
// opens or creates, whatever the root. So the family reads and writes the keys that 64-bit
// programs see, not their redirected 32-bit copies (which only HKLM\SOFTWARE has here). A
// 64-bit process, or one on 32-bit Windows, adds nothing. Base accesses: KEY_READ for the
// getters and TQRegKeyExistW, KEY_WRITE for the setters, KEY_ALL_ACCESS for
// TQRegDeleteValueW.
//
// Addressing: a root key (a predefined root or a key the caller opened; never closed
// here), a path below it (empty: the root itself) and a value name (empty: the default
// value). Every key opened is closed before the function returns. Only the setters create
// keys (the whole missing path).
//
// Decisions:
// - TQRegGetStringValueW returns a REG_SZ text whole, as far as its 10240-byte read holds
//   it (5120 characters); the text ends at its first null or at the end of the data read,
//   so a value stored without a terminator reads correctly. A REG_EXPAND_SZ text comes
//   back fully expanded, also when the expansion is longer than 10240 characters.
// - TQRegSetBinValueW refuses a negative length (87, nothing created) instead of passing
//   it on as an enormous unsigned count.
// - TQRegGetDWORDValueW gives, for a REG_DWORD stored with fewer than four bytes, those
//   bytes as the low bytes of the number (the rest 0), with true. A null out pointer gives
//   false.
// - Null pointers: a null path is the root itself and a null value name the default value,
//   as empty ones are; TQRegSetStringValueW writes a null text as the empty text;
//   TQRegSetBinValueW with null data and a positive length gets the platform's
//   ERROR_NOACCESS (998) and writes nothing (a missing key is still created). A null root
//   fails every member: false, or ERROR_INVALID_HANDLE (6).
// - Names past the platform's limits (key names over 255 characters, value names over
//   16,383) get the platform's status, ERROR_INVALID_PARAMETER (87), and change nothing;
//   this Wine accepts a key name of 256 characters and refuses one of 16,383.
#pragma once

#include <afx.h>

#include "../frame/TQExport.h"

// Non-zero when the process is a 32-bit process under WOW64, else 0. Asks the platform on
// every call. When the platform's query fails, tells the user "IsWow64 error!" through
// MyMessageBox (OK only) and waits for the box to close.
TQBASE_API int IsWow64();

// REG_SZ or REG_EXPAND_SZ text (the latter expanded) into `text`, true. False with `text`
// empty when the key cannot be opened or the value is missing or longer than 10240 bytes;
// false with `text` as it was for a value of any other type.
TQBASE_API bool TQRegGetStringValueW(HKEY root, const wchar_t* path, const wchar_t* name,
                                     CString& text);
// Writes `text` as REG_SZ with its terminating null, creating the key. The platform's
// status: the create's when the key cannot be created or opened, else the write's.
TQBASE_API unsigned long TQRegSetStringValueW(HKEY root, const wchar_t* path,
                                              const wchar_t* name, const wchar_t* text);

// A REG_DWORD value into `*value`, true. Any failure or another type (REG_BINARY of four
// bytes included): false with `*value` 0.
TQBASE_API bool TQRegGetDWORDValueW(HKEY root, wchar_t* path, wchar_t* name,
                                    unsigned long* value);
// Writes the four bytes of `value` as REG_DWORD, creating the key; status as the setters.
TQBASE_API unsigned long TQRegSetDWORDValueW(HKEY root, wchar_t* path, wchar_t* name,
                                             unsigned long value);

// Reads a value straight into `buffer`; `*size` is the capacity on entry and the length
// stored (or, when the buffer is too small, the length needed) on return. True only for
// REG_BINARY; a value of another type is still copied, with false. Null buffer or size:
// false, nothing touched. Key cannot be opened: false, `*size` 0.
TQBASE_API bool TQRegGetBinValueW(HKEY root, wchar_t* path, wchar_t* name,
                                  unsigned char* buffer, unsigned long* size);
// Writes `length` bytes as REG_BINARY, creating the key; status as the setters. A negative
// length is refused with ERROR_INVALID_PARAMETER (87) before anything is created.
TQBASE_API unsigned long TQRegSetBinValueW(HKEY root, wchar_t* path, wchar_t* name,
                                           unsigned char* data, int length);

// True when the key can be opened for reading.
TQBASE_API bool TQRegKeyExistW(HKEY root, wchar_t* path);

// Deletes one value of an existing key (never creates it); the platform's status, 2 for a
// missing key or value.
TQBASE_API unsigned long TQRegDeleteValueW(HKEY root, const wchar_t* path, const wchar_t* name);
