// SPDX-License-Identifier: MIT
// Start-up support for an extension library. Include this header in exactly one source
// file of the library (the one with DllMain).
//
// Before the library's own static objects are built, the host's list of registered
// classes is set aside, so that the classes the library registers while starting land in
// a list of their own, which AfxInitExtensionModule then takes into the library's record.
// The object below is built first among the library's static objects (init_priority).
#pragma once

#include "afxwin.h"

namespace afx_detail {
struct ExtensionStartup
{
    ExtensionStartup() { AfxBeginExtensionStartup(); }
};
// 101 is the earliest priority left to programs.
static ExtensionStartup g_extensionStartup __attribute__((init_priority(101)));
}  // namespace afx_detail
