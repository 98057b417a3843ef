// SPDX-License-Identifier: MIT
// Marks what TQBase.dll exports. The library's own sources define TQBASE_BUILD.
#pragma once

#ifdef TQBASE_BUILD
#define TQBASE_API __declspec(dllexport)
#else
#define TQBASE_API __declspec(dllimport)
#endif
