// SPDX-License-Identifier: MIT
// Files for the command-line tests: the build machine's folders as Wine names them, and
// whole files read back.
#pragma once

#include <string>

// "/a/b" on the build machine as the test program sees it: "Z:\a\b".
std::wstring WinePath(std::wstring unixPath);

// The whole file; empty when it cannot be opened.
std::string ReadAll(const std::wstring& path);
