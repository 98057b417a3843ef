// SPDX-License-Identifier: MIT
// Console.h - text output of the command-line host.
//
// Output reaches a terminal readable whatever the console's code page: when a stream is a
// console it is written as UTF-16 with WriteConsoleW (Wine hands it to the Unix terminal
// in the terminal's own encoding); otherwise (a pipe, a file) it is written as UTF-8
// bytes, which is what scripts and Unix terminals read. The C runtime's narrow streams
// are not used, so no code page of the process garbles a text on the way.
#pragma once

#include <string>
#include <string_view>

namespace cli {

void Out(std::wstring_view text);
void Err(std::wstring_view text);
inline void OutLine(std::wstring_view text) { Out(std::wstring(text) + L"\n"); }

// "tqbase: <reason>" on the error stream, on one line (line ends in the reason become
// spaces); returns 1, the exit code of a failed command.
int Fail(std::wstring_view reason);
// "tqbase: <reason>" and a pointer to the help; returns 2, the exit code of bad arguments.
int BadArguments(std::wstring_view reason, std::wstring_view helpCommand);

// UTF-8 <-> UTF-16 for texts that leave or enter the program as bytes.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

}  // namespace cli
