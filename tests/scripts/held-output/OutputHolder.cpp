// SPDX-License-Identifier: MIT
// A program that leaves a process of its own behind, holding its standard output and error:
// what Wine's background processes (or a helper that a test starts) do to the pipe that
// CTest reads. The runner check (wine-run-check.sh) runs it through cmake/wine-run.sh with
// its output going to a pipe, and checks that the run ends with this program, not with the
// process it left behind.
//
//   tq_output_holder.exe RELEASE_FILE FINISHED_FILE
//       prints one line to each of its outputs, starts the holder (below) with both
//       outputs inherited, waits until the holder runs, and exits with status 3
//   tq_output_holder.exe --hold EVENT RELEASE_FILE FINISHED_FILE
//       the holder: signals EVENT (an inherited handle, in decimal), then waits until
//       RELEASE_FILE exists (at most two minutes, so that a runner which waits for it still
//       ends) and writes FINISHED_FILE before it exits
//
// The file names are Windows paths. The check tells "the run ended first" from "the run
// waited for the holder" by whether FINISHED_FILE exists when the run has ended.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr int kParentStatus = 3;
constexpr DWORD kLongestHoldMs = 2 * 60 * 1000;
constexpr DWORD kPollMs = 100;

struct Handle {
    HANDLE value = nullptr;
    explicit Handle(HANDLE h) : value(h) {}
    ~Handle()
    {
        if (value && value != INVALID_HANDLE_VALUE)
            CloseHandle(value);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
};

bool Exists(const wchar_t* path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

int Hold(HANDLE started, const wchar_t* release, const wchar_t* finished)
{
    SetEvent(started);
    for (DWORD waited = 0; !Exists(release) && waited < kLongestHoldMs; waited += kPollMs)
        Sleep(kPollMs);
    Handle file(CreateFileW(finished, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.value == INVALID_HANDLE_VALUE ? 1 : 0;
}

int StartHolder(const wchar_t* release, const wchar_t* finished)
{
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    Handle started(CreateEventW(&inheritable, TRUE, FALSE, nullptr));
    if (!started.value) {
        std::fwprintf(stderr, L"output holder: CreateEvent failed (%lu)\n", GetLastError());
        return 1;
    }
    wchar_t self[MAX_PATH];
    if (!GetModuleFileNameW(nullptr, self, MAX_PATH)) {
        std::fwprintf(stderr, L"output holder: GetModuleFileName failed (%lu)\n", GetLastError());
        return 1;
    }
    std::wstring command = L"\"" + std::wstring(self) + L"\" --hold " +
                           std::to_wstring(reinterpret_cast<UINT_PTR>(started.value)) + L" \"" + release +
                           L"\" \"" + finished + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        std::fwprintf(stderr, L"output holder: CreateProcess failed (%lu)\n", GetLastError());
        return 1;
    }
    Handle holderProcess(process.hProcess);
    Handle holderThread(process.hThread);
    HANDLE either[] = {started.value, process.hProcess};
    if (WaitForMultipleObjects(2, either, FALSE, INFINITE) != WAIT_OBJECT_0) {
        std::fwprintf(stderr, L"output holder: the holder ended before it started holding\n");
        return 1;
    }
    std::wprintf(L"output holder: the holder runs\n");
    std::fwprintf(stderr, L"output holder: a line on standard error\n");
    std::fflush(stdout);
    std::fflush(stderr);
    return kParentStatus;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc == 5 && std::wcscmp(argv[1], L"--hold") == 0)
        return Hold(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(std::wcstoull(argv[2], nullptr, 10))), argv[3],
                    argv[4]);
    if (argc == 3)
        return StartHolder(argv[1], argv[2]);
    std::fwprintf(stderr, L"usage: tq_output_holder.exe RELEASE_FILE FINISHED_FILE\n");
    return 2;
}
