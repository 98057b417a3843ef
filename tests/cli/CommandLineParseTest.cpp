// SPDX-License-Identifier: MIT
// Where the command line takes options: before the command's operands only, so that a
// value that looks like an option is still a value, and "--" ends the options.
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Args = std::vector<std::wstring>;

cli::CommandLine Parse(const Args& args)
{
    // "reg" and "service" take an action, "disk" does not.
    return cli::ParseCommandLine(args, [](const std::wstring& command) { return command == L"reg" || command == L"service"; });
}

struct ParseCase
{
    Args args;
    bool help;
    bool json;
    std::wstring command;
    Args words;
    bool error;
};

TEST(CommandLineParse, OptionsOnlyWhereAnOptionMayStand)
{
    const ParseCase cases[] = {
        // Help where a command, an action or the first operand would stand.
        {{L"--help"}, true, false, L"", {}, false},
        {{L"help"}, true, false, L"", {}, false},
        {{L"reg", L"-h"}, true, false, L"reg", {}, false},
        {{L"reg", L"delete-tree", L"/?"}, true, false, L"reg", {L"delete-tree"}, false},
        {{L"disk", L"--help"}, true, false, L"disk", {}, false},
        // In the place of a value: a value.
        {{L"reg", L"set", L"HKCU\\X", L"Flag", L"sz", L"-h"}, false, false, L"reg",
         {L"set", L"HKCU\\X", L"Flag", L"sz", L"-h"}, false},
        {{L"reg", L"set", L"HKCU\\X", L"--help", L"sz", L"/?"}, false, false, L"reg",
         {L"set", L"HKCU\\X", L"--help", L"sz", L"/?"}, false},
        {{L"reg", L"set", L"HKCU\\X", L"v", L"sz", L"--json"}, false, false, L"reg",
         {L"set", L"HKCU\\X", L"v", L"sz", L"--json"}, false},
        {{L"disk", L"C:", L"-h"}, false, false, L"disk", {L"C:", L"-h"}, false},
        {{L"reg", L"get", L"HKCU\\X", L"help"}, false, false, L"reg", {L"get", L"HKCU\\X", L"help"}, false},
        // "--" ends the options; a second "--" is a value.
        {{L"service", L"status", L"--", L"-h"}, false, false, L"service", {L"status", L"-h"}, false},
        {{L"--", L"reg", L"get", L"--help"}, false, false, L"reg", {L"get", L"--help"}, false},
        {{L"reg", L"set", L"--", L"HKCU\\X", L"v", L"sz", L"--"}, false, false, L"reg",
         {L"set", L"HKCU\\X", L"v", L"sz", L"--"}, false},
        // --json before the command, after it or after the action.
        {{L"--json", L"reg", L"list", L"HKCU\\X"}, false, true, L"reg", {L"list", L"HKCU\\X"}, false},
        {{L"reg", L"--json", L"list", L"HKCU\\X"}, false, true, L"reg", {L"list", L"HKCU\\X"}, false},
        {{L"reg", L"list", L"--json", L"HKCU\\X"}, false, true, L"reg", {L"list", L"HKCU\\X"}, false},
        // Unknown options are bad arguments; "-" alone is a word.
        {{L"reg", L"--frob", L"list"}, false, false, L"reg", {L"list"}, true},
        {{L"disk", L"-"}, false, false, L"disk", {L"-"}, false},
        {{}, false, false, L"", {}, false},
    };
    for (const ParseCase& c : cases) {
        std::string shown;
        for (const auto& arg : c.args)
            shown += std::string(arg.begin(), arg.end()) + " ";
        SCOPED_TRACE(shown);
        const cli::CommandLine line = Parse(c.args);
        EXPECT_EQ(line.help, c.help);
        EXPECT_EQ(line.json, c.json);
        EXPECT_TRUE(line.command == c.command);
        EXPECT_TRUE(line.words == c.words);
        EXPECT_EQ(!line.error.empty(), c.error);
    }
}

TEST(CommandLineParse, VersionIsAnOptionBeforeTheCommand)
{
    const cli::CommandLine line = Parse({L"--version"});
    EXPECT_TRUE(line.version);
    EXPECT_TRUE(line.command.empty());
    EXPECT_FALSE(Parse({L"version", L"--", L"--version"}).version);
}

// Main ids are plain decimal numbers that fit 32 bits; anything else is no main id.
TEST(CommandLineParse, MainIdsAreDecimalNumbersOf32Bits)
{
    const std::pair<const wchar_t*, std::optional<unsigned long>> cases[] = {
        {L"2052", 2052ul}, {L"0", 0ul}, {L"4294967295", 4294967295ul}, {L"0000002052", 2052ul},
        {L"4294967296", std::nullopt}, {L"00000002052", std::nullopt}, {L"", std::nullopt},
        {L"-1", std::nullopt}, {L"+1", std::nullopt}, {L" 1", std::nullopt}, {L"0x10", std::nullopt},
        {L"12a", std::nullopt}, {L"\uFF11", std::nullopt}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expected, cli::ParseMainId(text)) << testing::PrintToString(std::wstring(text));
}

}  // namespace
