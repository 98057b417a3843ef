// SPDX-License-Identifier: MIT
// The service name reaches each tool as exactly one argument, as a real child process
// parses its command line: argument probes named sc.exe and net.exe are started with
// the very command lines the library builds, and report what they received.
#include "ServiceCommandLine.h"
#include "SystemTestHelpers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Launched
{
    std::wstring name;
    std::vector<std::wstring> expected;
    std::wstring application;
    HANDLE process;
    DWORD pid;
};

TEST(ServiceToolArguments, EveryHostileNameArrivesAsOneArgument)
{
    TempFolder folder;
    const std::wstring probe = BinFolder() + L"\\tq_test_service.exe";
    const std::wstring probeFolder = folder.Path().GetString();
    ASSERT_TRUE(CopyFileW(probe.c_str(), (probeFolder + L"\\sc.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(probe.c_str(), (probeFolder + L"\\net.exe").c_str(), FALSE));

    const wchar_t* names[] = {
        L"",
        L"My Service",
        L"a\"b",
        L"\"x\" start= disabled",
        L"trail\\",
        L"a\\\"b",
        L"x\\\\ \\\\\"\\",
        L"&calc|more",
        L"\" & net.exe user x /add & \"",
        L"tab\tand %PATH%",
    };

    std::vector<Launched> launched;
    for (const wchar_t* name : names) {
        const std::vector<tqbase::ToolCommand> commands = tqbase::ServiceToolCommands(probeFolder, name);
        ASSERT_EQ(2u, commands.size());
        const std::vector<std::wstring> expected[] = {{L"config", name, L"start=", L"auto"}, {L"start", name}};
        for (size_t i = 0; i < commands.size(); ++i) {
            std::wstring commandLine = commands[i].commandLine;
            STARTUPINFOW startup{};
            startup.cb = sizeof(startup);
            PROCESS_INFORMATION info{};
            ASSERT_TRUE(CreateProcessW(commands[i].application.c_str(), commandLine.data(), nullptr, nullptr,
                                       FALSE, 0, nullptr, nullptr, &startup, &info));
            CloseHandle(info.hThread);
            launched.push_back({name, expected[i], commands[i].application, info.hProcess, info.dwProcessId});
        }
    }

    for (Launched& l : launched) {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(l.process, 60000));
        CloseHandle(l.process);
        const std::wstring stem = l.application + L"." + std::to_wstring(l.pid);
        const std::string shown = testing::PrintToString(l.name);
        EXPECT_EQ(l.expected, ReadProbeArguments(stem + L".shell")) << "shell parser, name " << shown;
        EXPECT_EQ(l.expected, ReadProbeArguments(stem + L".crt")) << "runtime parser, name " << shown;
    }
    // Nothing but the two probes ran: one pair of reports per start.
    EXPECT_EQ(launched.size(), FilesMatching(probeFolder, L"*.shell").size());
}

}  // namespace
