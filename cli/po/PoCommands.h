// SPDX-License-Identifier: MIT
// PoCommands.h - "dict export-po" and "dict import-po": a language folder to and from gettext
// PO files, for translators' tools (PO editors, msgfmt, msgmerge).
#pragma once

#include "Command.h"

namespace cli {

// True when `action` is one of this module's actions ("export-po", "import-po").
bool IsPoAction(const std::wstring& action);
// Runs the action on the arguments after it; exit codes as every command's.
int RunPoAction(const std::wstring& action, const Arguments& args);
// The actions' part of the dict command's help.
const wchar_t* PoHelp();

}  // namespace cli
