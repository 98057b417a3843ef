// PoCommands.h - "dict export-po" and "dict import-po": a language folder to and from gettext
// PO files, for translators' tools (PO editors, msgfmt, msgmerge).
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
