// SPDX-License-Identifier: MIT
// Size text: a byte count as a short display text, in powers of 1024. Pure arithmetic and
// the runtime's formatted output; no platform call.
//
//   n <= 1024                 "%d"        n itself, no unit               "1024"
//   n <= 1048576 (1 MB)       "%dKB"      n / 1024, remainder dropped     "1023KB"
//   n <= 1073741824 (1 GB)    "%5.1fMB"   n / 2^20, one decimal           "  1.0MB"
//   n <= 1099511627776 (1 TB) "%5.1fGB"   n / 2^30                        "465.8GB"
//   larger                    "%5.1fTB"   n / 2^40                        "  2.0TB"
//
// Each boundary belongs to the smaller unit ("1024.0MB" for exactly 1 GB). The fractional
// forms are padded on the left to five characters before the unit. Counts below zero fall
// into the first row and are printed as they are; the library's callers never pass one.
#pragma once

#include <string>

namespace tqbase {

std::wstring SizeText(long long bytes);

}  // namespace tqbase
