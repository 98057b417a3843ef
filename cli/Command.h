// Command.h - one command of the command-line host ("reg", "dict", ...).
//
// Exit codes, the same for every command: 0 success, 1 the command failed (a one-line
// reason on the error stream), 2 bad arguments (the reason and where the help is).
#pragma once

#include <string>
#include <vector>

namespace cli {

using Arguments = std::vector<std::wstring>;

struct Command
{
    const wchar_t* name;
    const wchar_t* summary;  // one line for the overview
    const wchar_t* help;     // the command's full help
    // Runs the command on the arguments after its name; "--help" never reaches it.
    int (*run)(const Arguments& args);
};

// The commands, in the order the overview lists them.
const Command& RegistryCommand();
const Command& DictionaryCommand();
const Command& DiskCommand();
const Command& VersionCommand();
const Command& ServiceCommand();

// True for "--help", "-h", "/?" and "help".
bool IsHelp(const std::wstring& arg);

}  // namespace cli
