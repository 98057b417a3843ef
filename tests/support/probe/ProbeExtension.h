// SPDX-License-Identifier: MIT
// A minimal extension library used by the framework tests. Tests load it explicitly and
// reach these functions with GetProcAddress.
#pragma once

#include <afxwin.h>

// Identifier of the RT_RCDATA resource that the probe carries; its content is "probe".
constexpr int kProbeResourceId = 7100;

extern "C" {
// Returns a string built inside the probe library; the caller releases it.
typedef void (*ProbeMakeStringFn)(const wchar_t* text, CString& out);
// Takes a string by value, appends to it inside the library and returns it.
typedef CString* (*ProbeAppendFn)(CString* text);
}
