// SPDX-License-Identifier: MIT
// Registry access: the TQReg family in the native view (single values, listings, clearing,
// tree deletion) and the classic helpers in the process's own view.
#pragma once

#include "RegistryValues.h"
#include "RegistryTree.h"
#include "ClassicRegistry.h"
