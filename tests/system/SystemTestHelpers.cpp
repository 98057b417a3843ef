// SPDX-License-Identifier: MIT
#include "SystemTestHelpers.h"

namespace {

// Unique across runs too: Wine hands out the same small process ids again, and a run that
// was killed leaves its services behind.
std::wstring UniqueSuffix()
{
    // Static and incremented atomically, so services made in the same process and the same tick
    // still get distinct names.
    static LONG counter = 0;
    return std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64()) + L"-" +
           std::to_wstring(InterlockedIncrement(&counter));
}

}  // namespace

// The folder of the running test executable, where the fixtures and the probe sit. It is cut at
// the last backslash or slash, so the result has no trailing separator.
std::wstring BinFolder()
{
    wchar_t path[MAX_PATH * 4];
    // length counts the characters copied without the terminator, so the string is built from
    // exactly those.
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

std::vector<std::wstring> ReadProbeArguments(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {L"<none>"};
    // The byte size divided by two; an odd trailing byte is ignored.
    std::wstring text(GetFileSize(file, nullptr) / sizeof(wchar_t), L'\0');
    DWORD read = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
    CloseHandle(file);
    std::vector<std::wstring> arguments;
    size_t start = 0;
    for (size_t end; (end = text.find(L'\0', start)) != std::wstring::npos; start = end + 1)
        arguments.push_back(text.substr(start, end - start));
    return arguments;
}

// Returns bare file names without the folder; the list is empty when nothing matches or the folder
// cannot be searched.
std::vector<std::wstring> FilesMatching(const std::wstring& folder, const wchar_t* pattern)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\" + pattern).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return names;
    do {
        names.push_back(data.cFileName);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return names;
}

// The mode, process id, tick count and counter make the name new on each run; nameSuffix lets a
// test add text such as a space. When the manager cannot be opened, no service is created.
TestService::TestService(const wchar_t* mode, const std::wstring& nameSuffix)
    : m_name(std::wstring(L"TQTestSvc-") + mode + L"-" + UniqueSuffix() + nameSuffix)
{
    m_manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
    if (m_manager == nullptr)
        return;
    // The executable path is quoted in case the folder holds spaces. The mode follows as the test
    // service's argument and selects its behaviour, such as normal, fail or hang.
    const std::wstring binary = L"\"" + BinFolder() + L"\\tq_test_service.exe\" " + mode;
    m_service = CreateServiceW(m_manager, m_name.c_str(), m_name.c_str(), SERVICE_ALL_ACCESS,
                               SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                               binary.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Cleanup runs in order: stop a running service, release a hanging one, end any process still
// left, then delete. Each step reads the state again because the one before may have changed it.
TestService::~TestService()
{
    if (m_service != nullptr) {
        SERVICE_STATUS status{};
        if (State() == SERVICE_RUNNING && ControlService(m_service, SERVICE_CONTROL_STOP, &status))
            WaitForState(SERVICE_STOPPED, 15000);
        if (State() == SERVICE_START_PENDING) {
            // The hanging service waits for this event before it falls back to stopped.
            HANDLE release = OpenEventW(EVENT_MODIFY_STATE, FALSE, (L"TQTestSvcRelease-" + m_name).c_str());
            if (release != nullptr) {
                SetEvent(release);
                CloseHandle(release);
                WaitForState(SERVICE_STOPPED, 15000);
            }
        }
        // Last resort; Wine's service manager does not notice a service process that was
        // ended, so the service stays marked as not stopped.
        if (State() != SERVICE_STOPPED)
            EndProcessIfAny();
        DeleteService(m_service);
        CloseServiceHandle(m_service);
    }
    if (m_manager != nullptr)
        CloseServiceHandle(m_manager);
}

// The state reads as 0 when there is no handle or the query fails, and 0 matches no real service
// state.
SERVICE_STATUS_PROCESS TestService::Status() const
{
    SERVICE_STATUS_PROCESS status{};
    DWORD needed = 0;
    if (m_service == nullptr ||
        !QueryServiceStatusEx(m_service, SC_STATUS_PROCESS_INFO, reinterpret_cast<BYTE*>(&status), sizeof(status), &needed))
        status.dwCurrentState = 0;
    return status;
}

// The first call only asks for the needed size; 0xFFFFFFFF means the configuration could not be
// read.
DWORD TestService::StartType() const
{
    DWORD needed = 0;
    QueryServiceConfigW(m_service, nullptr, 0, &needed);
    if (needed == 0)
        return 0xFFFFFFFF;
    std::vector<BYTE> buffer(needed);
    auto* config = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
    if (!QueryServiceConfigW(m_service, config, needed, &needed))
        return 0xFFFFFFFF;
    return config->dwStartType;
}

// True once the service leaves start-pending, whatever state it reaches. False when StartServiceW
// fails or the service is still pending at the timeout.
bool TestService::StartAndSettle(DWORD timeoutMs)
{
    if (!StartServiceW(m_service, 0, nullptr))
        return false;
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (State() == SERVICE_START_PENDING && GetTickCount64() < end)
        Sleep(50);
    return State() != SERVICE_START_PENDING;
}

// Polls every 50 ms. The state is checked before the deadline, so a state already reached returns
// true even with a zero timeout.
bool TestService::WaitForState(DWORD state, DWORD timeoutMs) const
{
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    for (;;) {
        if (State() == state)
            return true;
        if (GetTickCount64() >= end)
            return false;
        Sleep(50);
    }
}

// The service process was started for this test (through the service manager): end it
// by its id when it does not stop on its own.
void TestService::EndProcessIfAny()
{
    // dwProcessId is 0 when no process runs or the status query failed.
    const DWORD pid = Status().dwProcessId;
    if (pid == 0)
        return;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (process == nullptr)
        return;
    TerminateProcess(process, 1);
    // Waits for the process to be gone before the service is deleted.
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
}
