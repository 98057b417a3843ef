// SPDX-License-Identifier: MIT
// Command lines of the system tools that configure and start a service.
//
// Pure text work, free of Win32, so that the exact command lines can be checked with
// plain data. The process launching sits in ServiceTools.cpp.
//
// Choices:
// * Each tool is named by its full path in the system folder, both as the program to
//   start and as the first word of its command line. Nothing is found through a search
//   path, so an "sc.exe" in the current folder or beside the host is never run.
// * The configuration tool changes an existing service only when the name follows its
//   verb, so its command reads: config "<name>" start= auto ("start=" and "auto" are two
//   arguments: the tool wants the space after the equals sign).
// * The service name is always exactly one argument, whatever it holds. It is quoted by
//   the standard rules for Windows command lines (those of CommandLineToArgvW and the C
//   runtime's argument parser):
//     - it is always put in double quotes, so an empty name stays one empty argument and
//       spaces, tabs, '&', '|', '<', '>', '^' and '%' are plain characters;
//     - each double quote inside it is written as \";
//     - backslashes are literal except in front of a quote: a run of n backslashes
//       before an inner quote becomes 2n (then \"), and a run at the very end, before
//       the closing quote, becomes 2n.
//   The tools are started directly, never through a shell, so no shell rule applies.
#pragma once

#include <string>
#include <vector>

namespace tqbase {

// One argument in double quotes, read back unchanged by the standard argument parser.
std::wstring QuoteCommandLineArgument(const std::wstring& argument);

// A program to start: its full path and the whole command line (program included).
struct ToolCommand
{
    std::wstring application;
    std::wstring commandLine;
};

// The two commands that set a service to start automatically and start it, in the order
// they run: "<folder>\sc.exe" config "<name>" start= auto, then
// "<folder>\net.exe" start "<name>". systemFolder may end with a backslash or not.
std::vector<ToolCommand> ServiceToolCommands(const std::wstring& systemFolder,
                                             const std::wstring& serviceName);

}  // namespace tqbase
