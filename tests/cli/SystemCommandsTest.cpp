// tqbase version and tqbase service against real files and a real test service.
#include "TqbaseProcess.h"

#include <SystemTestHelpers.h>

#include <gtest/gtest.h>

namespace {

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
        EXPECT_EQ(service.State(), step.stateAfter) << Narrow(step.action);
    }
}

TEST(ServiceCommand, MissingServiceFailsWithAReason)
{
    for (const wchar_t* action : {L"status", L"toggle"}) {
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
