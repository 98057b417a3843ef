// SPDX-License-Identifier: MIT
// The command lines that set a service to start automatically and start it, and the
// quoting that keeps any service name one argument.
#include "ServiceCommandLine.h"
#include "ServiceTools.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using tqbase::QuoteCommandLineArgument;
using tqbase::ToolCommand;

// Each name must become one quoted argument. Each quote is escaped, and backslashes stay single
// except before a quote or the closing quote, where they double. Shell characters such as &, | and
// % are only enclosed, not escaped.
TEST(ServiceCommandLine, QuotesEveryNameByTheStandardRules)
{
    struct Case { const wchar_t* name; const wchar_t* quoted; };
    const Case cases[] = {
        {L"", L"\"\""},
        {L"Spooler", L"\"Spooler\""},
        {L"My Service", L"\"My Service\""},
        {L"tab\there", L"\"tab\there\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"\"x\" start= disabled", L"\"\\\"x\\\" start= disabled\""},
        {L"a\\b", L"\"a\\b\""},                      // a backslash before a letter stays single
        {L"trail\\", L"\"trail\\\\\""},               // before the closing quote: doubled
        {L"x\\\\", L"\"x\\\\\\\\\""},                 // two at the end: four
        {L"a\\\"b", L"\"a\\\\\\\"b\""},               // one before a quote: two, then \"
        {L"a\\\\\"b", L"\"a\\\\\\\\\\\"b\""},         // two before a quote: four, then \"
        {L"&calc|more^<x>%PATH%", L"\"&calc|more^<x>%PATH%\""},
        {L"\" & calc.exe & \"", L"\"\\\" & calc.exe & \\\"\""},
    };
    // The raw name is printed with a failure so a mismatch names its case.
    for (const Case& c : cases)
        EXPECT_EQ(std::wstring(c.quoted), QuoteCommandLineArgument(c.name)) << "name: " << testing::PrintToString(std::wstring(c.name));
}

// A folder with or without a trailing backslash must yield the same single-separator tool paths.
// The first command sets auto start and the second starts the service, and the escaped name
// appears once in each.
TEST(ServiceCommandLine, ConfiguresThenStartsWithBothToolsByFullPath)
{
    for (const wchar_t* folder : {L"C:\\windows\\system32", L"C:\\windows\\system32\\"}) {
        const std::vector<ToolCommand> commands = tqbase::ServiceToolCommands(folder, L"My \"Svc\"");
        ASSERT_EQ(2u, commands.size());
        EXPECT_EQ(L"C:\\windows\\system32\\sc.exe", commands[0].application);
        EXPECT_EQ(L"\"C:\\windows\\system32\\sc.exe\" config \"My \\\"Svc\\\"\" start= auto", commands[0].commandLine);
        EXPECT_EQ(L"C:\\windows\\system32\\net.exe", commands[1].application);
        EXPECT_EQ(L"\"C:\\windows\\system32\\net.exe\" start \"My \\\"Svc\\\"\"", commands[1].commandLine);
    }
}

// RunServiceTools takes its folder from the system directory and offers each command to the
// callback in order. A false for the first command ends the run, so net.exe is never offered.
TEST(ServiceTools, StartsTheSystemFoldersToolsInOrderAndStopsWhenTheFirstCannotStart)
{
    wchar_t system[MAX_PATH];
    ASSERT_GT(GetSystemDirectoryW(system, MAX_PATH), 0u);
    const std::wstring folder = system;
    EXPECT_EQ(folder, tqbase::SystemFolder());

    std::vector<ToolCommand> started;
    // The callback records each command instead of starting a process, so nothing really runs
    // here.
    tqbase::RunServiceTools(L"Name With Space", [&](const ToolCommand& c) { started.push_back(c); return true; });
    ASSERT_EQ(2u, started.size());
    EXPECT_EQ(folder + L"\\sc.exe", started[0].application);
    EXPECT_EQ(L"\"" + folder + L"\\sc.exe\" config \"Name With Space\" start= auto", started[0].commandLine);
    EXPECT_EQ(folder + L"\\net.exe", started[1].application);
    EXPECT_EQ(L"\"" + folder + L"\\net.exe\" start \"Name With Space\"", started[1].commandLine);

    started.clear();
    tqbase::RunServiceTools(L"x", [&](const ToolCommand& c) { started.push_back(c); return false; });
    ASSERT_EQ(1u, started.size());
    EXPECT_EQ(folder + L"\\sc.exe", started[0].application);
}

}  // namespace
