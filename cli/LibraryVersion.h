// SPDX-License-Identifier: MIT
// LibraryVersion.h - tqbase --version: the version of the TQBase.dll this program runs
// with, read at run time from that file's version resource (its fixed file version), so
// that it names the library actually loaded, not the one the program was built against.
#pragma once

namespace cli {

// Prints "TQBase <a.b.c.d> (<path of the DLL>)", or with `json` an object with "library",
// "version" and "path"; 0. Fails (1) when the DLL has no version resource.
int PrintLibraryVersion(bool json);

}  // namespace cli
