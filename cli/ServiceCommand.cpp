// SPDX-License-Identifier: MIT
// service status|start|stop|toggle <name>, service list: whether a service runs, and
// moving it between stopped and running through the library (IsSvcRun, StartService2,
// which toggles); start and stop leave a service that is already there as it is. The list
// comes from the service manager itself (the library has no call for it).
//
// Both library calls answer 0 alike for a missing service and for one that is stopped or
// refused; so that a script gets a clear reason, this command first asks the service
// manager itself whether a service of that name exists.
#include <TQBase.h>

#include "Command.h"
#include "Console.h"
#include "ErrorText.h"
#include "Json.h"
#include "RegistryValue.h"

#include <vector>

namespace cli {
namespace {

// The help text the command record carries; its promises (exit code 0 for "already running" and
// "already stopped", the tab-separated list columns, the state names) are what Run, List and
// StateName carry out, so a change to one needs the others changed with it.
const wchar_t kHelp[] =
    L"usage: tqbase service status [--json] <name>\n"
    L"       tqbase service start [--json] <name>\n"
    L"       tqbase service stop [--json] <name>\n"
    L"       tqbase service toggle [--json] <name>\n"
    L"       tqbase service list [--json]\n"
    L"\n"
    L"<name> is the service's key name (as sc.exe takes it).\n"
    L"status  prints \"running\" or \"not running\".\n"
    L"start   starts a stopped service and waits until it runs; prints \"started\", or\n"
    L"        \"already running\" (exit code 0) when it runs.\n"
    L"stop    stops a running service and waits until it stopped; prints \"stopped\", or\n"
    L"        \"already stopped\" (exit code 0) when it does not run.\n"
    L"toggle  starts a stopped service or stops a running one; prints \"started\" or\n"
    L"        \"stopped\".\n"
    L"start, stop and toggle fail when the service is missing, the rights are lacking,\n"
    L"it is in a pending or paused state, or it does not reach the new state.\n"
    L"list    prints each service as \"<name>\\t<state>\\t<display name>\" (states:\n"
    L"        stopped, running, paused, start_pending, stop_pending, continue_pending,\n"
    L"        pause_pending), names quoted as reg list quotes them when they could be\n"
    L"        misread.\n"
    L"With --json each action prints one JSON document.\n";

// Owns one service-manager or service handle and closes it when it leaves scope, so every early
// return of WhyNotThere and List releases what it opened; copying is deleted so that no handle is
// closed twice.
class ScHandle
{
public:
    explicit ScHandle(SC_HANDLE handle) : m_handle(handle) {}
    ~ScHandle()
    {
        // A failed OpenSCManagerW or OpenServiceW gives null, and such an object owns nothing to
        // close.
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
    // Connect rights are enough for OpenServiceW, so the check asks for nothing more.
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
    if (!manager.get())
        return L"cannot reach the service manager: " + ErrorText(GetLastError());
    // Only query-status rights are asked for, so a user who may not start or stop the service can
    // still learn that it exists.
    ScHandle service(OpenServiceW(manager.get(), name.c_str(), SERVICE_QUERY_STATUS));
    if (service.get())
        return {};
    // Read at once, before any other call can overwrite the thread's last error.
    const DWORD error = GetLastError();
    // A name the manager rejects as invalid is reported as a missing service, not as an error.
    if (error == ERROR_SERVICE_DOES_NOT_EXIST || error == ERROR_INVALID_NAME)
        return L"no service named \"" + name + L"\"";
    if (error == ERROR_ACCESS_DENIED)
        return {};  // it exists; the library's own call will say what it may do
    // Any other failure keeps the platform's own reason, so the caller stops before the library is
    // asked at all.
    return L"cannot open service \"" + name + L"\": " + ErrorText(error);
}

// Maps a service's current state to the words the help lists; any value outside those seven shows
// as "unknown".
const wchar_t* StateName(DWORD state)
{
    switch (state) {
    case SERVICE_STOPPED: return L"stopped";
    case SERVICE_START_PENDING: return L"start_pending";
    case SERVICE_STOP_PENDING: return L"stop_pending";
    case SERVICE_RUNNING: return L"running";
    case SERVICE_CONTINUE_PENDING: return L"continue_pending";
    case SERVICE_PAUSE_PENDING: return L"pause_pending";
    case SERVICE_PAUSED: return L"paused";
    default: return L"unknown";
    }
}

// Enumerates every Win32 service in every state, batch by batch, and prints them in the order the
// manager returns them.
int List(const Options& options)
{
    ScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ENUMERATE_SERVICE));
    if (!manager.get())
        return Fail(L"service list: cannot reach the service manager: " + ErrorText(GetLastError()));
    struct Entry
    {
        std::wstring name, display;
        DWORD state;
    };
    std::vector<Entry> services;
    // The buffer starts at 16 KiB and grows only when not even one entry fits; otherwise each call
    // fills it again with the next batch.
    std::vector<unsigned char> buffer(16 * 1024);
    // The manager advances this resume point on each call, so a call that ends with
    // ERROR_MORE_DATA is followed by one that continues after the entries already copied.
    DWORD resume = 0;
    for (;;) {
        DWORD needed = 0, count = 0;
        const BOOL done = EnumServicesStatusExW(manager.get(), SC_ENUM_PROCESS_INFO, SERVICE_WIN32, SERVICE_STATE_ALL,
                                                buffer.data(), static_cast<DWORD>(buffer.size()), &needed, &count,
                                                &resume, nullptr);
        // ERROR_MORE_DATA still delivers `count` entries and means more remain; any other failure
        // ends the command without output.
        const DWORD error = done ? ERROR_SUCCESS : GetLastError();
        if (!done && error != ERROR_MORE_DATA)
            return Fail(L"service list: " + ErrorText(error));
        // The texts point into the buffer: copy them before it is used again.
        const auto* found = reinterpret_cast<const ENUM_SERVICE_STATUS_PROCESSW*>(buffer.data());
        // A null name or display name becomes an empty text, which ShownText then shows quoted.
        for (DWORD i = 0; i < count; ++i)
            services.push_back({found[i].lpServiceName ? found[i].lpServiceName : L"",
                                found[i].lpDisplayName ? found[i].lpDisplayName : L"",
                                found[i].ServiceStatusProcess.dwCurrentState});
        if (done)
            break;
        // Example: a 16384-byte buffer and needed 20000 grows to 20000; if needed is not larger,
        // the buffer doubles so the loop cannot repeat unchanged.
        if (count == 0)  // not even one entry fitted
            buffer.resize(needed > buffer.size() ? needed : buffer.size() * 2);
    }
    std::wstring text;
    Json document = Json::array();
    for (const Entry& service : services) {
        const wchar_t* state = StateName(service.state);
        // The name and display name go through ShownText so that one holding a tab, a quote or
        // leading blanks cannot be misread; the state is always one of StateName's fixed words and
        // is never quoted.
        text += ShownText(service.name) + L"\t" + state + L"\t" + ShownText(service.display) + L"\n";
        // The JSON form carries the texts as they are, without the human form's quoting.
        document.push_back(
            {{"name", JsonText(service.name)}, {"displayName", JsonText(service.display)}, {"state", JsonText(state)}});
    }
    if (options.json)
        OutJson({{"services", document}});
    else
        Out(text);
    return 0;
}

// Checks the arguments, answers list at once, and for the other actions checks that the service
// exists before asking the library anything.
int Run(const Arguments& args, const Options& options)
{
    if (args.empty())
        return BadArguments(L"service: no action given (status, start, stop, toggle, list)", L"service");
    const std::wstring& action = args[0];
    if (action == L"list") {
        if (args.size() != 1)
            return BadArguments(L"service list: takes no name", L"service");
        return List(options);
    }
    if (action != L"status" && action != L"toggle" && action != L"start" && action != L"stop")
        return BadArguments(L"service: unknown action \"" + action + L"\" (status, start, stop, toggle, list)",
                            L"service");
    // An empty name is refused here, before it reaches the service manager.
    if (args.size() != 2 || args[1].empty())
        return BadArguments(L"service " + action + L": give one service name", L"service");
    const std::wstring& name = args[1];
    const std::wstring missing = WhyNotThere(name);
    if (!missing.empty())
        return Fail(L"service " + action + L": " + missing);

    // Only an answer of exactly 1 counts as running; every other answer, including one for a
    // pending or paused service, counts as not running.
    const bool wasRunning = IsSvcRun(name.c_str()) == 1;
    // Prints the result as JSON or as the human word and always yields exit code 0; failures go
    // through Fail instead.
    auto report = [&](bool running, bool changed, const wchar_t* human) {
        if (options.json)
            OutJson({{"service", JsonText(name)}, {"running", running}, {"changed", changed}});
        else
            OutLine(human);
        return 0;
    };
    // Status never changes anything, so changed is always false.
    if (action == L"status")
        return report(wasRunning, false, wasRunning ? L"running" : L"not running");
    if (action == L"start" && wasRunning)
        return report(true, false, L"already running");
    if (action == L"stop" && !wasRunning)
        return report(false, false, L"already stopped");
    // StartService2 toggles, so this is reached for start on a stopped service, stop on a running
    // one, or toggle; wasRunning decides the direction, e.g. toggle on a running service expects
    // it stopped and reports "stopped".
    if (StartService2(CString(name.c_str())) != 1)
        return Fail(L"service " + action + L": \"" + name + L"\" was not " + (wasRunning ? L"stopped" : L"started") +
                    L" (no rights, a pending or paused state, or it did not get there)");
    // The new state is taken from wasRunning and success, not asked of the manager again.
    return report(!wasRunning, true, wasRunning ? L"stopped" : L"started");
}

}  // namespace

// The record is built once, on the first call, and the same object is returned to every caller.
const Command& ServiceCommand()
{
    static const Command command{L"service", L"whether a service runs; start, stop or list services", kHelp, true, Run};
    return command;
}

}  // namespace cli
