// SPDX-License-Identifier: MIT
// tqbase version and tqbase service against real files and a real test service.
#include "TqbaseProcess.h"

#include <SystemTestHelpers.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

// The fixture DLL is read from the folder the test binaries sit in. Exit code, the exact three
// padded lines and an empty stderr are all checked.
TEST(VersionCommand, PrintsTheThreeNormalisedTexts)
{
    const TqbaseRun run = RunTqbase({L"version", BinFolder() + L"\\tq_vfix_us-english.dll"});
    EXPECT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.out, L"description Sample0Tool.0Inc\n"
                       L"version     1.00.00.01\n"
                       L"company     Example0Works0Ltd\n")
        << Describe(run);
    EXPECT_TRUE(run.err.empty()) << Describe(run);
}

// Both failures exit 1 with a reason on stderr. Only the file without texts is also checked for an
// empty stdout.
TEST(VersionCommand, FileWithoutTextsAndMissingFileFail)
{
    const TqbaseRun none = RunTqbase({L"version", BinFolder() + L"\\tq_vfix_none.dll"});
    EXPECT_EQ(none.exitCode, 1u) << Describe(none);
    EXPECT_TRUE(none.out.empty()) << Describe(none);
    EXPECT_NE(none.err.find(L"has no version texts"), std::wstring::npos) << Describe(none);

    const TqbaseRun missing = RunTqbase({L"version", BinFolder() + L"\\no-such-file.dll"});
    EXPECT_EQ(missing.exitCode, 1u) << Describe(missing);
    EXPECT_NE(missing.err.find(L"no file"), std::wstring::npos) << Describe(missing);
}

// Each step starts from the state the previous one left, beginning stopped, so the order matters.
// The second toggle leaves the service stopped again.
TEST(ServiceCommand, StatusAndToggleFollowTheService)
{
    TestService service(L"normal");
    ASSERT_TRUE(service.Registered());
    const std::wstring& name = service.Name();
    struct Step
    {
        const wchar_t* action;
        const wchar_t* printed;
        DWORD stateAfter;
    };
    const Step steps[] = {{L"status", L"not running\n", SERVICE_STOPPED},
                          {L"toggle", L"started\n", SERVICE_RUNNING},
                          {L"status", L"running\n", SERVICE_RUNNING},
                          {L"toggle", L"stopped\n", SERVICE_STOPPED}};
    for (const Step& step : steps) {
        const TqbaseRun run = RunTqbase({L"service", step.action, name});
        EXPECT_EQ(run.exitCode, 0u) << Narrow(step.action) << "\n" << Describe(run);
        EXPECT_EQ(run.out, step.printed) << Describe(run);
        // The state is read back from the service itself, not taken from the command's output.
        EXPECT_EQ(service.State(), step.stateAfter) << Narrow(step.action);
    }
}

// The expected version is built from VS_FIXEDFILEINFO as major.minor.build.revision from the high
// and low words of the MS and LS parts. rfind at 0 returning 0 is a starts-with test.
TEST(VersionOption, NamesTheLoadedLibrarysFixedVersion)
{
    // The library beside the program, read here independently of the command.
    const std::wstring dll = BinFolder() + L"\\TQBase.dll";
    // GetFileVersionInfoSizeW sets this handle argument to zero; it is not used.
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(dll.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource in " << Narrow(dll);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(dll.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root block "\\" yields the fixed file info structure.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::wstring version = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." +
                                 std::to_wstring(HIWORD(fixed->dwFileVersionLS)) + L"." +
                                 std::to_wstring(LOWORD(fixed->dwFileVersionLS));
    const TqbaseRun run = RunTqbase({L"--version"});
    EXPECT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.out.rfind(L"TQBase " + version + L" (", 0), 0u) << Describe(run);
    EXPECT_NE(run.out.find(L"TQBase.dll)\n"), std::wstring::npos) << Describe(run);
    EXPECT_TRUE(run.err.empty()) << Describe(run);
}

TEST(ServiceCommand, StartAndStopAreIdempotentAndListShowsTheService)
{
    TestService service(L"normal");
    ASSERT_TRUE(service.Registered());
    const std::wstring& name = service.Name();
    struct Step
    {
        const wchar_t* action;
        const wchar_t* printed;
        DWORD stateAfter;
    };
    // Stopping a stopped service and starting a running one still exit 0, with an "already"
    // message and no change of state.
    const Step steps[] = {{L"stop", L"already stopped\n", SERVICE_STOPPED},
                          {L"start", L"started\n", SERVICE_RUNNING},
                          {L"start", L"already running\n", SERVICE_RUNNING},
                          {L"stop", L"stopped\n", SERVICE_STOPPED}};
    for (const Step& step : steps) {
        const TqbaseRun run = RunTqbase({L"service", step.action, name});
        EXPECT_EQ(run.exitCode, 0u) << Narrow(step.action) << "\n" << Describe(run);
        EXPECT_EQ(run.out, step.printed) << Describe(run);
        EXPECT_EQ(service.State(), step.stateAfter) << Narrow(step.action);
    }
    const TqbaseRun list = RunTqbase({L"service", L"list"});
    EXPECT_EQ(list.exitCode, 0u) << Describe(list);
    // A "\n" is put in front of the output so the match also anchors at the start of the first
    // line. The expected line is the name, tab, "stopped", tab, and the name again.
    EXPECT_NE(("\n" + Narrow(list.out)).find("\n" + Narrow(name) + "\tstopped\t" + Narrow(name) + "\n"),
              std::string::npos)
        << Describe(list);
}

// Every action on an unknown name exits 1, prints nothing on stdout and gives the exact reason.
// Leaving out the name is a usage error with exit code 2.
TEST(ServiceCommand, MissingServiceFailsWithAReason)
{
    for (const wchar_t* action : {L"status", L"toggle", L"start", L"stop"}) {
        const TqbaseRun run = RunTqbase({L"service", action, L"TQNoSuchService-cli"});
        EXPECT_EQ(run.exitCode, 1u) << Describe(run);
        EXPECT_TRUE(run.out.empty()) << Describe(run);
        EXPECT_EQ(run.err, std::wstring(L"tqbase: service ") + action +
                               L": no service named \"TQNoSuchService-cli\"\n");
    }
    const TqbaseRun bad = RunTqbase({L"service", L"status"});
    EXPECT_EQ(bad.exitCode, 2u) << Describe(bad);
}

}  // namespace
