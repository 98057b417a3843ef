// SPDX-License-Identifier: MIT
// Service control against the real service control manager, with the test service
// registered in the prefix for each test.
#include "SystemTestHelpers.h"
#include "ServiceWait.h"
#include "TempFolder.h"
#include "TestApp.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

ULONGLONG ElapsedSince(ULONGLONG start) { return GetTickCount64() - start; }

TEST(ServiceControl, IsSvcRunTellsRunningFromStoppedAndMissing)
{
    TestService service(L"normal");
    ASSERT_TRUE(service.Registered());
    EXPECT_EQ(0, IsSvcRun(service.Name().c_str()));
    ASSERT_TRUE(service.StartAndSettle());
    ASSERT_EQ(static_cast<DWORD>(SERVICE_RUNNING), service.State());
    EXPECT_EQ(1, IsSvcRun(service.Name().c_str()));
    EXPECT_EQ(0, IsSvcRun(L"TQTestSvc-no-such-service"));
    EXPECT_EQ(0, IsSvcRun(L""));
    EXPECT_EQ(0, IsSvcRun(nullptr));
}

TEST(ServiceControl, StartService2TogglesStoppedRunningStopped)
{
    TestService service(L"normal");
    ASSERT_TRUE(service.Registered());
    ASSERT_EQ(static_cast<DWORD>(SERVICE_STOPPED), service.State());

    EXPECT_EQ(1, StartService2(service.Name().c_str()));
    EXPECT_EQ(static_cast<DWORD>(SERVICE_RUNNING), service.State());
    EXPECT_EQ(1, IsSvcRun(service.Name().c_str()));

    // The service takes up the stop only after 200 ms: the wait bridges that.
    EXPECT_EQ(1, StartService2(service.Name().c_str()));
    EXPECT_EQ(static_cast<DWORD>(SERVICE_STOPPED), service.State());
    EXPECT_EQ(0, IsSvcRun(service.Name().c_str()));
}

TEST(ServiceControl, StartService2FailsForMissingServices)
{
    EXPECT_EQ(0, StartService2(L"TQTestSvc-no-such-service"));
    EXPECT_EQ(0, StartService2(L""));
}

TEST(ServiceControl, StartService2LeavesAPendingServiceAloneAtOnce)
{
    TestService service(L"hang");
    ASSERT_TRUE(service.Registered());
    ASSERT_TRUE(service.Start());
    // The service reports checkpoint 1 and then nothing more.
    for (ULONGLONG end = GetTickCount64() + 30000; service.Status().dwCheckPoint != 1 && GetTickCount64() < end;)
        Sleep(50);
    ASSERT_EQ(static_cast<DWORD>(SERVICE_START_PENDING), service.State());
    ASSERT_EQ(1u, service.Status().dwCheckPoint);

    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(0, StartService2(service.Name().c_str()));
    EXPECT_LT(ElapsedSince(start), 1000u);
    EXPECT_EQ(static_cast<DWORD>(SERVICE_START_PENDING), service.State());
    EXPECT_EQ(1u, service.Status().dwCheckPoint);
}

// The two services that never reach running: the call ends with 0 within the bound, and
// the time it took is printed for the record.
TEST(ServiceControl, StartService2GivesUpOnAStartThatFailsOrHangs)
{
    struct Case { const wchar_t* mode; DWORD stateAfter; ULONGLONG atLeastMs; ULONGLONG atMostMs; };
    const Case cases[] = {
        // Falls back to stopped after about a second: noticed at the next query.
        {L"fail", SERVICE_STOPPED, 0, tqbase::ServiceWait::kMinProgressMs},
        // Stays at checkpoint 1 with a 2 s hint: given up after the 5 s floor.
        {L"hang", SERVICE_START_PENDING, tqbase::ServiceWait::kMinProgressMs, tqbase::ServiceWait::kMinProgressMs + 10000},
    };
    for (const Case& c : cases) {
        TestService service(c.mode);
        ASSERT_TRUE(service.Registered());
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(0, StartService2(service.Name().c_str()));
        const ULONGLONG took = ElapsedSince(start);
        std::printf("[ measured ] StartService2 of the '%ls' service gave 0 after %llu ms\n", c.mode, took);
        EXPECT_GE(took, c.atLeastMs) << testing::PrintToString(std::wstring(c.mode));
        EXPECT_LE(took, c.atMostMs) << testing::PrintToString(std::wstring(c.mode));
        EXPECT_EQ(c.stateAfter, service.State());
    }
}

// Notes the application object before a stand-in replaces it, and puts it back after
// the stand-in is gone (a base class: built before, destroyed after the stand-in).
class PreviousApp
{
protected:
    PreviousApp() : m_previous(AfxGetApp()) {}
    ~PreviousApp() { AfxGetModuleState()->m_pCurrentWinApp = m_previous; }

private:
    CWinApp* m_previous;
};

// An application object that notes the cursor each time the wait cursor is asked for,
// standing in for the test program's own for one test.
class RecordingApp : private PreviousApp, public CWinApp
{
public:
    RecordingApp() : CWinApp(L"recording") {}

    void DoWaitCursor(int nCode) override
    {
        CWinApp::DoWaitCursor(nCode);
        calls.push_back(nCode);
        cursors.push_back(GetCursor());
    }

    std::vector<int> calls;
    std::vector<HCURSOR> cursors;
};

TEST(ServiceControl, ServiceStartShowsTheWaitCursorAndRestoresTheCursor)
{
    const HCURSOR cross = LoadCursorW(nullptr, IDC_CROSS);
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    SetCursor(cross);
    ASSERT_EQ(cross, GetCursor());
    {
        RecordingApp app;
        ASSERT_EQ(&app, AfxGetApp());
        ServiceStart(L"TQTestSvc-no-such-service");
        EXPECT_EQ((std::vector<int>{1, -1}), app.calls);
        ASSERT_EQ(2u, app.cursors.size());
        EXPECT_EQ(wait, app.cursors[0]);    // shown for the call
        EXPECT_EQ(cross, app.cursors[1]);   // and the previous cursor back
        EXPECT_EQ(0, app.GetWaitCursorCount());
    }
    EXPECT_EQ(&TestApp(), AfxGetApp());
    EXPECT_EQ(cross, GetCursor());
}

TEST(ServiceControl, ServiceStartRunsTheSystemToolsAndStartsTheService)
{
    // Argument probes named like the tools sit in the current folder: the library must
    // not run them.
    TempFolder planted;
    const std::wstring probe = BinFolder() + L"\\tq_test_service.exe";
    const std::wstring plantedFolder = planted.Path().GetString();
    ASSERT_TRUE(CopyFileW(probe.c_str(), (plantedFolder + L"\\sc.exe").c_str(), FALSE));
    ASSERT_TRUE(CopyFileW(probe.c_str(), (plantedFolder + L"\\net.exe").c_str(), FALSE));
    wchar_t previousFolder[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previousFolder);
    ASSERT_TRUE(SetCurrentDirectoryW(plantedFolder.c_str()));

    TestService service(L"normal", L" with space");
    ASSERT_TRUE(service.Registered());
    const ULONGLONG start = GetTickCount64();
    ServiceStart(service.Name().c_str());
    const ULONGLONG returnedAfter = ElapsedSince(start);
    SetCurrentDirectoryW(previousFolder);

    // net start returns before the service runs, and the library waits for neither tool.
    EXPECT_TRUE(service.WaitForState(SERVICE_RUNNING, 60000));
    std::printf("[ measured ] ServiceStart returned after %llu ms; the service ran after %llu ms\n", returnedAfter,
                ElapsedSince(start));
    EXPECT_EQ(1, IsSvcRun(service.Name().c_str()));
    EXPECT_TRUE(FilesMatching(plantedFolder, L"*.crt").empty()) << "a tool from the current folder ran";
}

}  // namespace
