// SPDX-License-Identifier: MIT
// Helpers of the service and version tests: where the test binaries are, the argument
// probe, and the test services registered in the prefix for one test.
#pragma once

#include <afx.h>
#include <windows.h>

#include <string>
#include <vector>

// The folder of the running test program (also that of the service and the fixtures),
// without a trailing backslash.
std::wstring BinFolder();

// The arguments an argument probe wrote to path (each ended by a NUL); no file: {"<none>"}.
std::vector<std::wstring> ReadProbeArguments(const std::wstring& path);

// Files in folder whose names match pattern (e.g. L"*.crt").
std::vector<std::wstring> FilesMatching(const std::wstring& folder, const wchar_t* pattern);

// A test service registered in the service control manager for the life of the object
// (own process, started on demand), then stopped and deleted. mode is the test service's
// argument: "normal", "fail" or "hang".
class TestService
{
public:
    TestService(const wchar_t* mode, const std::wstring& nameSuffix = L"");
    ~TestService();
    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    bool Registered() const { return m_service != nullptr; }
    const std::wstring& Name() const { return m_name; }
    SERVICE_STATUS_PROCESS Status() const;
    DWORD State() const { return Status().dwCurrentState; }
    DWORD StartType() const;
    bool Start() { return StartServiceW(m_service, 0, nullptr) != FALSE; }
    // StartServiceW, then wait (up to timeoutMs) until the state is not start-pending.
    bool StartAndSettle(DWORD timeoutMs = 30000);
    // Polls until the state is `state`; false after timeoutMs.
    bool WaitForState(DWORD state, DWORD timeoutMs) const;

private:
    void EndProcessIfAny();

    std::wstring m_name;
    SC_HANDLE m_manager = nullptr;
    SC_HANDLE m_service = nullptr;
};
