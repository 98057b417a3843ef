// SPDX-License-Identifier: MIT
// HostCodeCheck.h - a language folder checked against the codes its host looks up.
//
//   HostCodeMissing  a code the host looks up (a caption, menu item or string of its
//                    resources, or a code its sources pass to the translation) that a
//                    language file has no text for: that language shows the code.
//                    Reported in the file that lacks it (line 0), naming where the host
//                    uses it. It takes the place of missing-code for the same code.
//   UnusedCode       a code of a language file that the host never looks up: not in its
//                    resources, not passed to the translation, and not even a string
//                    literal anywhere in its sources (a code that a program passes through
//                    a variable or a table still stands there as a literal). Only judged
//                    when the sources were read, and a note, not a problem: a code made
//                    at run time ("MENU_" + name) is used all the same. missing-code
//                    findings of an unused code are left out (only the host's codes are
//                    required).
// Not judged: the main-id section (no text), and the library's own codes (`libraryCodes`,
// the texts SetLibraryLanguage looks up): a language may hold them or not.
// A UTF-16 file (the dictionary reads nothing of it) is left to utf16-file.
// Codes compare as the dictionary compares them: exactly, after decoding the file in its
// code page (its main id's language's ANSI code page).
//
// Pure code: no platform header.
#pragma once

#include "LanguageFileCheck.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace dictcheck {

struct HostCodes
{
    std::map<std::wstring, std::string> used;  // code -> where the host uses it (UTF-8)
    std::set<std::wstring> literals;           // every string literal of the sources
    bool sourcesRead = false;                  // unused codes are judged only then
    std::set<std::wstring> libraryCodes;
};

// The folder's findings (CheckLanguageFolder) with the host's findings added, in the same
// order: by file name, then line.
std::vector<Finding> AddHostFindings(std::vector<Finding> folderFindings, const std::vector<LanguageFile>& files,
                                     const HostCodes& host, const CodePages& codePages);

}  // namespace dictcheck
