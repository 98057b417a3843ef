// SPDX-License-Identifier: MIT
// A small own-process service for the service-control tests, and an argument probe.
//
//   tq_test_service.exe normal   starts in two checkpoints (300 ms apart, wait hint 3 s),
//                                runs until told to stop, and stops in two checkpoints.
//                                Its stop handler only signals: the stop-pending state
//                                follows 200 ms later, as with services that stop on a
//                                worker thread.
//   tq_test_service.exe fail     shows start progress for about a second, then falls
//                                back to stopped with a service-specific error.
//   tq_test_service.exe hang     stays start-pending at checkpoint 1 (wait hint 2 s) and
//                                accepts no control; it falls back to stopped when the
//                                event "TQTestSvcRelease-<service name>" is set, or by
//                                itself after 60 s.
//   tq_test_service.exe crash    shows start progress for a moment, then its process
//                                ends abruptly (as a crash would), reporting nothing more.
//
// Copied under any other name (sc.exe, net.exe, ...) it is an argument probe: it writes
// the arguments after the program name, each ended by a NUL, as the shell's parser
// (CommandLineToArgvW) reads them to "<its path>.<pid>.shell" and as the C runtime's
// parser reads them to "<its path>.<pid>.crt", and exits.
//
// Linked statically: the probe copies run from folders without the runtime DLLs.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

namespace {

enum class Mode { Normal, Fail, Hang, Crash };

Mode g_mode = Mode::Normal;
SERVICE_STATUS_HANDLE g_statusHandle = nullptr;
HANDLE g_stopRequested = nullptr;

void Report(DWORD state, DWORD checkPoint, DWORD waitHint, DWORD accepted = 0, DWORD exitCode = NO_ERROR,
            DWORD specificExitCode = 0)
{
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = accepted;
    status.dwWin32ExitCode = exitCode;
    status.dwServiceSpecificExitCode = specificExitCode;
    status.dwCheckPoint = checkPoint;
    status.dwWaitHint = waitHint;
    SetServiceStatus(g_statusHandle, &status);
}

DWORD WINAPI Handler(DWORD control, DWORD, void*, void*)
{
    if (control == SERVICE_CONTROL_STOP && g_mode == Mode::Normal) {
        SetEvent(g_stopRequested);
        return NO_ERROR;
    }
    if (control == SERVICE_CONTROL_INTERROGATE)
        return NO_ERROR;
    return ERROR_CALL_NOT_IMPLEMENTED;
}

void WINAPI ServiceMain(DWORD, wchar_t** argv)
{
    g_statusHandle = RegisterServiceCtrlHandlerExW(argv[0], Handler, nullptr);
    if (g_statusHandle == nullptr)
        return;
    switch (g_mode) {
    case Mode::Normal:
        Report(SERVICE_START_PENDING, 1, 3000);
        Sleep(300);
        Report(SERVICE_START_PENDING, 2, 3000);
        Sleep(300);
        Report(SERVICE_RUNNING, 0, 0, SERVICE_ACCEPT_STOP);
        WaitForSingleObject(g_stopRequested, INFINITE);
        Sleep(200);
        Report(SERVICE_STOP_PENDING, 1, 3000);
        Sleep(300);
        Report(SERVICE_STOP_PENDING, 2, 3000);
        Sleep(300);
        Report(SERVICE_STOPPED, 0, 0);
        break;
    case Mode::Fail:
        for (DWORD checkPoint = 1; checkPoint <= 3; ++checkPoint) {
            Report(SERVICE_START_PENDING, checkPoint, 2000);
            Sleep(300);
        }
        Report(SERVICE_STOPPED, 0, 0, 0, ERROR_SERVICE_SPECIFIC_ERROR, 42);
        break;
    case Mode::Hang: {
        const std::wstring releaseName = std::wstring(L"TQTestSvcRelease-") + argv[0];
        HANDLE release = CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
        Report(SERVICE_START_PENDING, 1, 2000);
        WaitForSingleObject(release, 60000);
        Report(SERVICE_STOPPED, 0, 0, 0, ERROR_SERVICE_SPECIFIC_ERROR, 43);
        break;
    }
    case Mode::Crash:
        Report(SERVICE_START_PENDING, 1, 2000);
        Sleep(300);
        TerminateProcess(GetCurrentProcess(), 0xC0000005);
        break;
    }
}

void WriteArguments(const std::wstring& path, int count, wchar_t** args)
{
    std::wstring text;
    for (int i = 1; i < count; ++i) {
        text += args[i];
        text += L'\0';
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written, nullptr);
    CloseHandle(file);
}

int RunAsProbe(const std::wstring& self, int argc, wchar_t** argv)
{
    const std::wstring stem = self + L"." + std::to_wstring(GetCurrentProcessId());
    WriteArguments(stem + L".crt", argc, argv);
    int shellCount = 0;
    wchar_t** shellArgs = CommandLineToArgvW(GetCommandLineW(), &shellCount);
    if (shellArgs != nullptr) {
        WriteArguments(stem + L".shell", shellCount, shellArgs);
        LocalFree(shellArgs);
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    wchar_t self[MAX_PATH * 4];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
    const wchar_t* base = self;
    for (DWORD i = 0; i < length; ++i)
        if (self[i] == L'\\' || self[i] == L'/')
            base = self + i + 1;
    if (_wcsicmp(base, L"tq_test_service.exe") != 0)
        return RunAsProbe(self, argc, argv);

    if (argc >= 2 && wcscmp(argv[1], L"fail") == 0)
        g_mode = Mode::Fail;
    else if (argc >= 2 && wcscmp(argv[1], L"hang") == 0)
        g_mode = Mode::Hang;
    else if (argc >= 2 && wcscmp(argv[1], L"crash") == 0)
        g_mode = Mode::Crash;
    g_stopRequested = CreateEventW(nullptr, TRUE, FALSE, nullptr);

    // An own-process service: the name in the table is not used to find it.
    wchar_t name[] = L"tq_test_service";
    SERVICE_TABLE_ENTRYW table[] = {{name, ServiceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherW(table) ? 0 : 1;
}
