// SPDX-License-Identifier: MIT
// The view rule for real, under HKLM\SOFTWARE, the one key whose 32- and 64-bit views
// differ. The TQReg family works in the native view in either bitness; the classic helpers
// work in the process's own view, which for a 32-bit process under WOW64 is the
// redirected copy (WOW6432Node). The same checks hold in a 64-bit build, where both
// families land in the 64-bit view.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "RawRegistry.h"
#include "RegistrySandbox.h"

#include <string>

using raw::W;

namespace {

// Whether this process is a 32-bit one on 64-bit Windows, found without IsWow64Process.
bool RunsUnderWow64()
{
    if (sizeof(void*) != 4)
        return false;
    SYSTEM_INFO info{};
    ::GetNativeSystemInfo(&info);
    return info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64 ||
           info.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_ARM64;
}

// Runs Windows' own 64-bit reg.exe (the native one; a 32-bit process reaches it through
// "sysnative") and returns what it printed.
std::string RunNativeReg(const std::wstring& arguments, DWORD& exitCode)
{
    wchar_t windows[MAX_PATH] = {};
    ::GetWindowsDirectoryW(windows, MAX_PATH);
    std::wstring exe = std::wstring(windows) + (sizeof(void*) == 4 ? L"\\sysnative\\reg.exe"
                                                                   : L"\\system32\\reg.exe");
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;

    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!::CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return "(no pipe)";
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = nullptr;
    PROCESS_INFORMATION process{};
    std::vector<wchar_t> mutableLine(commandLine.begin(), commandLine.end());
    mutableLine.push_back(L'\0');
    BOOL started = ::CreateProcessW(exe.c_str(), mutableLine.data(), nullptr, nullptr, TRUE,
                                    CREATE_NO_WINDOW, nullptr, nullptr, &startup, &process);
    ::CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[4096];
        DWORD got = 0;
        while (::ReadFile(readEnd, chunk, sizeof(chunk), &got, nullptr) && got > 0)
            output.append(chunk, got);
        ::WaitForSingleObject(process.hProcess, 30000);
        ::GetExitCodeProcess(process.hProcess, &exitCode);
        ::CloseHandle(process.hProcess);
        ::CloseHandle(process.hThread);
    } else {
        output = "(reg.exe did not start)";
        exitCode = ::GetLastError();
    }
    ::CloseHandle(readEnd);
    return output;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(RegistryView, IsWow64AnswersForThisProcess)
{
    EXPECT_EQ(RunsUnderWow64() ? 1 : 0, IsWow64() != 0 ? 1 : 0);
}

TEST(RegistryView, FamilyWritesTheNativeViewAndClassicHelpersTheOwnView)
{
    RegistrySandbox sandbox;
    CString path = sandbox.MachinePath(L"View");
    const bool split = RunsUnderWow64();

    EXPECT_EQ(0u, TQRegSetDWORDValueW(HKEY_LOCAL_MACHINE, W(path), W(L"FamilyValue"), 42));
    raw::Value native = raw::Query(HKEY_LOCAL_MACHINE, path, L"FamilyValue", raw::kNative);
    EXPECT_TRUE(native.found);
    EXPECT_EQ(42u, native.AsDword());
    EXPECT_FALSE(raw::Query(HKEY_LOCAL_MACHINE, path, L"FamilyValue", raw::kRedirected).found);

    EXPECT_EQ(0, SetRegIntValue(HKEY_LOCAL_MACHINE, path, L"ClassicValue", 7));
    REGSAM ownView = split ? raw::kRedirected : raw::kNative;
    EXPECT_TRUE(raw::Query(HKEY_LOCAL_MACHINE, path, L"ClassicValue", ownView).found);
    int classic = 0;
    EXPECT_EQ(1, GetRegIntValue(HKEY_LOCAL_MACHINE, path, L"ClassicValue", classic));
    EXPECT_EQ(7, classic);
    unsigned long family = 99;
    EXPECT_EQ(!split, TQRegGetDWORDValueW(HKEY_LOCAL_MACHINE, W(path), W(L"ClassicValue"), &family));
    EXPECT_EQ(split ? 0u : 7u, family);
    EXPECT_EQ(!split, TQRegValueExistW(HKEY_LOCAL_MACHINE, W(path), W(L"ClassicValue")));

    // Windows' own 64-bit reg.exe lists the native key: the family's value is there, the
    // classic one only when there is no split.
    DWORD exitCode = 0xFFFF;
    std::string listing = RunNativeReg(L"query \"HKLM\\" + std::wstring(path.GetString()) + L"\"",
                                       exitCode);
    EXPECT_EQ(0u, exitCode) << listing;
    EXPECT_TRUE(Contains(listing, "FamilyValue")) << listing;
    EXPECT_TRUE(Contains(listing, "0x2a")) << listing;
    EXPECT_EQ(!split, Contains(listing, "ClassicValue")) << listing;
}

TEST(RegistryView, TreeDeletionRemovesTheNativeKeyAndLeavesTheRedirectedCopy)
{
    RegistrySandbox sandbox;
    CString path = sandbox.MachinePath(L"Doomed");
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_LOCAL_MACHINE, path + L"\\Sub", L"v", 1, raw::kNative));
    ASSERT_EQ(ERROR_SUCCESS,
              raw::SetDword(HKEY_LOCAL_MACHINE, path + L"\\Sub", L"v", 2, raw::kRedirected));

    // The family sees the native tree.
    CStringArray names;
    EXPECT_TRUE(TQRegGetSubKeysW(HKEY_LOCAL_MACHINE, W(path), names));
    ASSERT_EQ(1, names.GetSize());
    EXPECT_EQ(CString(L"Sub"), names[0]);

    EXPECT_EQ(0u, TQRegDeleteTreeW(HKEY_LOCAL_MACHINE, path));
    EXPECT_FALSE(raw::KeyExists(HKEY_LOCAL_MACHINE, path, raw::kNative));
    if (RunsUnderWow64()) {
        EXPECT_EQ(2u, raw::Query(HKEY_LOCAL_MACHINE, path + L"\\Sub", L"v", raw::kRedirected).AsDword());
        EXPECT_FALSE(TQRegKeyExistW(HKEY_LOCAL_MACHINE, W(path)));
    }
    EXPECT_EQ(2u, TQRegDeleteTreeW(HKEY_LOCAL_MACHINE, path));
}

TEST(RegistryView, ClearingAndDeletingValuesWorkInTheNativeView)
{
    RegistrySandbox sandbox;
    CString path = sandbox.MachinePath(L"Values");
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_LOCAL_MACHINE, path, L"a", 1, raw::kNative));
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_LOCAL_MACHINE, path, L"b", 2, raw::kNative));
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_LOCAL_MACHINE, path, L"a", 3, raw::kRedirected));

    EXPECT_TRUE(TQRegGetKeyValueCountW(HKEY_LOCAL_MACHINE, W(path)));
    EXPECT_EQ(0u, TQRegDeleteValueW(HKEY_LOCAL_MACHINE, path, L"b"));
    EXPECT_TRUE(TQRegClearValuesW(HKEY_LOCAL_MACHINE, W(path), true));
    EXPECT_TRUE(raw::ValueNames(HKEY_LOCAL_MACHINE, path, raw::kNative).empty());
    if (RunsUnderWow64()) {
        EXPECT_EQ(3u, raw::Query(HKEY_LOCAL_MACHINE, path, L"a", raw::kRedirected).AsDword());
    }
}
