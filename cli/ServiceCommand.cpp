// service status|toggle <name>: whether a service runs, and toggling it between stopped
// and running, through the library (IsSvcRun, StartService2).
//
// Both library calls answer 0 alike for a missing service and for one that is stopped or
// refused; so that a script gets a clear reason, this command first asks the service
// manager itself whether a service of that name exists.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"
#include "ErrorText.h"

namespace cli {
namespace {

const wchar_t kHelp[] =
    L"usage: tqbase service status <name>\n"
    L"       tqbase service toggle <name>\n"
    L"\n"
    L"<name> is the service's key name (as sc.exe takes it).\n"
    L"status  prints \"running\" or \"not running\".\n"
    L"toggle  starts a stopped service or stops a running one and waits until it got\n"
    L"        there; prints \"started\" or \"stopped\". Fails when the service is missing,\n"
    L"        the rights are lacking, it is in a pending or paused state, or it does not\n"
    L"        reach the new state. Needs the rights to start and stop the service.\n";

class ScHandle
{
public:
    explicit ScHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~ScHandle()
    {
        if (m_handle)
            CloseServiceHandle(m_handle);
    }
    ScHandle(const ScHandle&) = delete;
    ScHandle& operator=(const ScHandle&) = delete;
    SC_HANDLE get() const { return m_handle; }

private:
    SC_HANDLE m_handle;
};

// Empty when a service of that name exists, else the reason.
std::wstring WhyNotThere(const std::wstring& name)
{
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.get())
        return L"cannot reach the service manager: " + ErrorText(GetLastError());
    ScHandle service(OpenServiceW(manager.get(), name.c_str(), SERVICE_QUERY_STATUS));
    if (service.get())
        return {};
    const DWORD error = GetLastError();
    if (error == ERROR_SERVICE_DOES_NOT_EXIST || error == ERROR_INVALID_NAME)
        return L"no service named \"" + name + L"\"";
    if (error == ERROR_ACCESS_DENIED)
        return {};  // it exists; the library's own call will say what it may do
    return L"cannot open service \"" + name + L"\": " + ErrorText(error);
}

int Run(const Arguments& args)
{
    if (args.empty())
        return BadArguments(L"service: no action given (status, toggle)", L"service");
    const std::wstring& action = args[0];
    if (action != L"status" && action != L"toggle")
        return BadArguments(L"service: unknown action \"" + action + L"\" (status, toggle)", L"service");
    if (args.size() != 2 || args[1].empty())
        return BadArguments(L"service " + action + L": give one service name", L"service");
    const std::wstring& name = args[1];
    const std::wstring missing = WhyNotThere(name);
    if (!missing.empty())
        return Fail(L"service " + action + L": " + missing);

    const bool wasRunning = IsSvcRun(name.c_str()) == 1;
    if (action == L"status") {
        OutLine(wasRunning ? L"running" : L"not running");
        return 0;
    }
    if (StartService2(CString(name.c_str())) != 1)
        return Fail(L"service toggle: \"" + name + L"\" was not " + (wasRunning ? L"stopped" : L"started") +
                    L" (no rights, a pending or paused state, or it did not get there)");
    OutLine(wasRunning ? L"stopped" : L"started");
    return 0;
}

}  // namespace

const Command& ServiceCommand()
{
    static const Command command{L"service", L"whether a service runs; start or stop it", kHelp, Run};
    return command;
}

}  // namespace cli
