// SPDX-License-Identifier: MIT
// CommandLine.h - how the command-line host splits its arguments into options and words.
//
//     tqbase [options] <command> [options] [<action>] [options] <operand>...
//
// Options are recognised only where an option may stand: before the command, right after
// it, and right after its action, up to the first operand. From the first operand on,
// every argument is a value, so `reg set <key> Flag sz -h` writes the text "-h". "--"
// ends the options wherever it stands (the words after it are operands even when they
// begin with '-'), so a folder or service named "-h" can still be given.
//
// The options: "-h", "--help" and "/?" ask for help (of the command, when one is given);
// "--json" asks for the machine-readable form; "--version" for the library's version.
// The word "help" in the place of the command asks for the overview. Another argument that
// begins with '-' in an option's place is an unknown option (a bad argument), except "-"
// alone, which is a word.
//
// Pure code: no platform header, tested with plain arguments.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct CommandLine
{
    bool help = false;
    bool json = false;
    bool version = false;
    std::wstring command;              // empty when none was given
    std::vector<std::wstring> words;   // after the command: its action (if any) and operands
    std::wstring error;                // set for an unknown option
};

// `hasAction` tells whether a command's first word is an action (reg get, ...), which
// options may follow as well as precede.
CommandLine ParseCommandLine(const std::vector<std::wstring>& args,
                             const std::function<bool(const std::wstring& command)>& hasAction);

// A main id as a command takes it: a decimal number of at most 10 digits, no sign, no
// white space, at most 4294967295; nothing for anything else.
std::optional<unsigned long> ParseMainId(const std::wstring& text);

}  // namespace cli
