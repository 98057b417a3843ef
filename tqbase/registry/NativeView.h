// SPDX-License-Identifier: MIT
// The access mask of one TQReg call: its base access plus the view flag that IsWow64's
// answer of this moment calls for.
#pragma once

#include <windows.h>

#include "RegistryRules.h"
#include "RegistryValues.h"

namespace tqreg {

inline REGSAM NativeViewAccess(REGSAM baseAccess)
{
    return static_cast<REGSAM>(AccessInView(baseAccess, IsWow64()));
}

}  // namespace tqreg
