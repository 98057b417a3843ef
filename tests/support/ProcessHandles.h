// SPDX-License-Identifier: MIT
// Counts the handles that this process holds, from the system's handle table
// (NtQuerySystemInformation with SystemHandleInformation, 16, filtered by process id).
// GetProcessHandleCount cannot serve here: under Wine it answers 0 whatever is open.
#pragma once

// -1 when the system's handle table cannot be read.
long CountProcessHandles();
