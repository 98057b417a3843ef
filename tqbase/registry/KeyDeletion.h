// SPDX-License-Identifier: MIT
// Deleting one key (that has no subkeys left) in the view that the TQReg family works in.
//
// In the native view of a WOW64 process a key can only be deleted through
// RegDeleteKeyExW with KEY_WOW64_64KEY: a plain RegDeleteKeyW would act on the 32-bit
// redirected copy. The entry point is looked up by name in "Advapi32" the first time it
// is needed and kept for the life of the process. Where it is missing, the deletion is not
// attempted in the wrong view: it answers ERROR_CALL_NOT_IMPLEMENTED (120) instead.
#pragma once

#include <windows.h>

namespace tqreg {

using RegDeleteKeyExFn = LONG(WINAPI*)(HKEY root, const wchar_t* path, REGSAM view, DWORD reserved);

// The looked-up RegDeleteKeyExW, or null when the platform lacks it.
RegDeleteKeyExFn DeleteKeyExEntryPoint();

// Deletes root\path: through `deleteKeyEx` with KEY_WOW64_64KEY when `nativeView`, else
// through RegDeleteKeyW. The platform's status, or 120 when `nativeView` is asked for and
// `deleteKeyEx` is null.
unsigned long DeleteKeyInView(HKEY root, const wchar_t* path, bool nativeView,
                              RegDeleteKeyExFn deleteKeyEx);

}  // namespace tqreg
