// SPDX-License-Identifier: MIT
#include "ServiceControl.h"

#include <afxwin.h>

#include <new>

#include "ServiceHandle.h"
#include "ServiceTools.h"
#include "ServiceWait.h"

namespace {

// Shows the application's wait cursor for its lifetime.
class WaitCursorScope
{
public:
    explicit WaitCursorScope(CWinApp* app) : m_app(app)
    {
        if (m_app != nullptr)
            m_app->BeginWaitCursor();
    }
    ~WaitCursorScope()
    {
        if (m_app != nullptr)
            m_app->EndWaitCursor();
    }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

private:
    CWinApp* m_app;
};

// Queries the service until the wait rule ends the wait: 1 when the target state was
// reached, 0 when a query failed or the rule gave up.
int WaitForState(SC_HANDLE service, tqbase::ServiceWait wait)
{
    for (;;) {
        SERVICE_STATUS status{};
        if (!QueryServiceStatus(service, &status))
            return 0;
        const tqbase::WaitStep step = wait.Next(
            {status.dwCurrentState, status.dwCheckPoint, status.dwWaitHint}, GetTickCount64());
        if (step.verdict == tqbase::WaitVerdict::Reached)
            return 1;
        if (step.verdict == tqbase::WaitVerdict::Failed)
            return 0;
        Sleep(step.pauseMs);
    }
}

}  // namespace

void ServiceStart(CString name)
{
    WaitCursorScope cursor(AfxGetApp());
    try {
        tqbase::RunServiceTools(name.GetString(), tqbase::LaunchHiddenProcess);
    } catch (const std::bad_alloc&) {
        // Out of memory before a tool could start: like a tool that cannot be started.
    }
}

int IsSvcRun(const wchar_t* name)
{
    if (name == nullptr)
        return 0;
    tqbase::ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, GENERIC_READ));
    if (!manager)
        return 0;
    tqbase::ServiceHandle service(OpenServiceW(manager.Get(), name, GENERIC_READ));
    if (!service)
        return 0;
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service.Get(), &status))
        return 0;
    return status.dwCurrentState == SERVICE_RUNNING ? 1 : 0;
}

int StartService2(CString name)
{
    tqbase::ServiceHandle manager(OpenSCManagerW(nullptr, nullptr, GENERIC_EXECUTE));
    if (!manager)
        return 0;
    tqbase::ServiceHandle service(
        OpenServiceW(manager.Get(), name, SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP));
    if (!service)
        return 0;
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service.Get(), &status))
        return 0;

    switch (status.dwCurrentState) {
    case SERVICE_RUNNING:
        if (!ControlService(service.Get(), SERVICE_CONTROL_STOP, &status))
            return 0;
        return WaitForState(service.Get(), tqbase::ServiceWait::ForStop(GetTickCount64()));
    case SERVICE_STOPPED:
        if (!StartServiceW(service.Get(), 0, nullptr))
            return 0;
        return WaitForState(service.Get(), tqbase::ServiceWait::ForStart(GetTickCount64()));
    default:
        return 0;   // pending or paused: nothing is sent
    }
}
