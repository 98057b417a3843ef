// SPDX-License-Identifier: MIT
// Command.h - one command of the command-line host ("reg", "dict", ...).
//
// Exit codes, the same for every command: 0 success, 1 the command failed (a one-line
// reason on the error stream), 2 bad arguments (the reason and where the help is).
#pragma once

#include <string>
#include <vector>

namespace cli {

using Arguments = std::vector<std::wstring>;

// The options that reach a command (see CommandLine.h for where they may stand).
struct Options
{
    bool json = false;  // one JSON document on the output instead of the human form
};

struct Command
{
    const wchar_t* name;
    const wchar_t* summary;  // one line for the overview
    const wchar_t* help;     // the command's full help
    // True when the first word after the name is an action ("reg get"): options may
    // follow the action as well.
    bool hasAction;
    // Runs the command on the words after its name, options and "--" taken out; a help
    // request never reaches it.
    int (*run)(const Arguments& args, const Options& options);
};

// The commands, in the order the overview lists them.
const Command& RegistryCommand();
const Command& DictionaryCommand();
const Command& DiskCommand();
const Command& VersionCommand();
const Command& ServiceCommand();

}  // namespace cli
