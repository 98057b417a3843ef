// SPDX-License-Identifier: MIT
// PoCommands.h - "dict export-po" and "dict import-po": a language folder to and from gettext
// PO files, for translators' tools (PO editors, msgfmt, msgmerge, pofilter).
//
// Large files: import-po reads a PO file whole, up to 256 MB, and refuses a larger one before
// reading it ("larger than 256 MB"): a language folder's PO file is a few megabytes. Within
// that, files of any size are imported: reading, checking and writing are each one pass
// (new sections are gathered and appended once), so a 50 MB file of 300,000 entries takes
// seconds and a few times its size in memory. Any error (with its line) writes nothing,
// however far into the file it lies.
#pragma once

#include "Command.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli {

// True when `action` is one of this module's actions ("export-po", "import-po").
bool IsPoAction(const std::wstring& action);
// Runs the action on the arguments after it; exit codes as every command's.
int RunPoAction(const std::wstring& action, const Arguments& args);
// The PO header export-po writes (and dict extract): the project, the source language's main
// id when there is one, and for a translation (not a template) the target language.
std::vector<std::pair<std::string, std::string>> PoHeader(const std::wstring& project,
                                                          std::optional<unsigned long> sourceId,
                                                          std::optional<unsigned long> targetId);
// The actions' part of the dict command's help.
const wchar_t* PoHelp();

}  // namespace cli
