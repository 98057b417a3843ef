// SPDX-License-Identifier: MIT
// Runs tqbase.exe (beside the test program) as a child process with its standard output
// and error captured, as a script would run it.
#pragma once

#include <string>
#include <vector>

struct TqbaseRun
{
    unsigned long exitCode = 0xFFFFFFFF;
    std::wstring out;  // decoded from UTF-8
    std::wstring err;
    // The error stream's lines (without line ends).
    std::vector<std::wstring> ErrLines() const;
};

TqbaseRun RunTqbase(const std::vector<std::wstring>& args);

// Test output for a run: exit code and both streams.
std::string Describe(const TqbaseRun& run);
std::string Narrow(const std::wstring& text);
