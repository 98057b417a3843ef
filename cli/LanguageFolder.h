// SPDX-License-Identifier: MIT
// LanguageFolder.h - the language files of a folder, read whole for the check.
#pragma once

#include "LanguageFileCheck.h"

#include <string>
#include <vector>

namespace cli {

// The folder's "*.ini" files (names ending in ".ini" without regard to case, as the
// dictionary takes them), names in UTF-8. False with `error` set when the folder cannot be
// listed or a file cannot be read.
bool ReadLanguageFolder(const std::wstring& folder, std::vector<dictcheck::LanguageFile>& files,
                        std::wstring& error);

}  // namespace cli
