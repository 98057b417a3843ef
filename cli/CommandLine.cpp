// SPDX-License-Identifier: MIT
#include "CommandLine.h"

namespace cli {

CommandLine ParseCommandLine(const std::vector<std::wstring>& args,
                             const std::function<bool(const std::wstring& command)>& hasAction)
{
    CommandLine line;
    bool optionsEnded = false;
    // Words that may still be followed by options: the command, then its action.
    std::size_t leadingWords = 1;
    std::size_t wordsSeen = 0;
    for (const std::wstring& arg : args) {
        // Before the command, after it and after its action; not once an operand was seen.
        const bool mayBeOption = !optionsEnded && wordsSeen <= leadingWords;
        if (mayBeOption && arg == L"--") {
            optionsEnded = true;
            continue;
        }
        if (mayBeOption && (arg == L"-h" || arg == L"--help" || arg == L"/?")) {
            line.help = true;
            continue;
        }
        if (mayBeOption && arg == L"--json") {
            line.json = true;
            continue;
        }
        if (mayBeOption && arg == L"--version") {
            line.version = true;
            continue;
        }
        // The size test keeps "-" alone a word; only the first unknown option is reported.
        if (mayBeOption && arg.size() > 1 && arg[0] == L'-') {
            if (line.error.empty())
                line.error = L"unknown option \"" + arg + L"\"";
            continue;
        }
        if (wordsSeen == 0) {
            // "help" asks for the overview only in the command's place and only before "--".
            if (!optionsEnded && arg == L"help") {
                line.help = true;
                continue;
            }
            line.command = arg;
            if (hasAction(arg))
                leadingWords = 2;
        } else {
            line.words.push_back(arg);
        }
        ++wordsSeen;
    }
    return line;
}

std::optional<unsigned long> ParseMainId(const std::wstring& text)
{
    // At most 10 digits keep the value below 10^10, well inside unsigned long long; the range
    // check then rejects, e.g., "4294967296".
    if (text.empty() || text.size() > 10)
        return std::nullopt;
    unsigned long long value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - L'0');
    }
    if (value > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<unsigned long>(value);
}

}  // namespace cli
