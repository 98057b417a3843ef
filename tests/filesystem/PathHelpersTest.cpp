// SPDX-License-Identifier: MIT
// The path helpers that ask the system: existence, file sizes (past 4 GiB), the host's
// own folder, and the two exports that sit beside Win32 functions of the same name.
#include "ScratchFolder.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>

namespace {

// A file of `size` bytes that takes no room: the system extends it without writing.
bool MakeSparseFile(const CString& path, long long size)
{
    HANDLE h = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER end;
    end.QuadPart = size;
    bool ok = SetFilePointerEx(h, end, nullptr, FILE_BEGIN) && SetEndOfFile(h);
    CloseHandle(h);
    return ok;
}

CString ExecutableFolder()
{
    wchar_t name[4096];
    DWORD n = GetModuleFileNameW(nullptr, name, 4096);
    CString full(name, static_cast<int>(n));
    return full.Left(full.ReverseFind(L'\\') + 1);
}

TEST(IsFileExist, FilesAndFoldersExistOtherPathsDoNot)
{
    TempFolder scratch;
    scratch.WriteBytes(L"a.txt", "x", 1);
    EXPECT_EQ(1, IsFileExist(scratch.File(L"a.txt")));
    EXPECT_EQ(1, IsFileExist(scratch.Path()));
    EXPECT_EQ(1, IsFileExist(scratch.Path() + L"\\"));
    EXPECT_EQ(0, IsFileExist(scratch.File(L"missing.txt")));
    EXPECT_EQ(0, IsFileExist(scratch.File(L"missing\\a.txt")));
    EXPECT_EQ(0, IsFileExist(L""));
    EXPECT_EQ(0, IsFileExist(L"Q:\\no\\such\\drive"));
}

TEST(GetFileSize, ReadsTheFullSizePastFourGiB)
{
    TempFolder scratch;
    const long long size = 4LL * 1024 * 1024 * 1024 + 12345;   // 4 GiB + a bit: 32 bits cut it to 12345
    ASSERT_TRUE(MakeSparseFile(scratch.File(L"big.bin"), size));
    EXPECT_EQ(size, GetFileSize(scratch.File(L"big.bin")));

    const long long over2 = 3LL * 1024 * 1024 * 1024;            // above 2^31: a signed 32-bit cut is negative
    ASSERT_TRUE(MakeSparseFile(scratch.File(L"three.bin"), over2));
    EXPECT_EQ(over2, GetFileSize(scratch.File(L"three.bin")));
}

TEST(GetFileSize, SmallAndEmptyFilesAndAMissingOne)
{
    TempFolder scratch;
    scratch.WriteBytes(L"five.txt", "12345", 5);
    scratch.WriteBytes(L"empty.txt", "", 0);
    EXPECT_EQ(5, GetFileSize(scratch.File(L"five.txt")));
    EXPECT_EQ(0, GetFileSize(scratch.File(L"empty.txt")));
    EXPECT_EQ(0, GetFileSize(scratch.Path()));   // a folder
    EXPECT_EQ(0, GetFileSize(scratch.Path() + L"\\"));    // a folder named with its separator
    EXPECT_EQ(0, GetFileSize(L"C:\\"));                   // a drive root
    // A status that cannot be read is -1, never a size.
    EXPECT_EQ(-1, GetFileSize(scratch.File(L"missing.txt")));
    EXPECT_EQ(-1, GetFileSize(scratch.File(L"missing\\deeper.txt")));
    EXPECT_EQ(-1, GetFileSize(L""));
}

TEST(Win32Overloads, CallsWithACStringReachTheLibraryAndWin32CallsReachWindows)
{
    TempFolder scratch;
    scratch.WriteBytes(L"seven.txt", "1234567", 7);
    CString path = scratch.File(L"seven.txt");

    // Library: one CString (or a wide text) argument.
    long long librarySize = GetFileSize(path);
    EXPECT_EQ(7, librarySize);
    EXPECT_EQ(7, GetFileSize(static_cast<const wchar_t*>(path)));

    // Windows: a handle and a high-part pointer.
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    DWORD high = 99;
    DWORD low = GetFileSize(h, &high);
    CloseHandle(h);
    EXPECT_EQ(7u, low);
    EXPECT_EQ(0u, high);

    // Windows: the five-argument disk query; library: the byte count of the same drive.
    DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
    BOOL ok = GetDiskFreeSpaceW(L"C:\\", &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters);
    EXPECT_TRUE(ok);
    EXPECT_GT(bytesPerSector, 0u);
    long long freeBytes = GetDiskFreeSpaceW(CString(L"C:\\"));
    EXPECT_GT(freeBytes, 0);
}

TEST(GetAppPath, IsTheFolderOfTheRunningProgramWithItsSeparator)
{
    CString appPath = GetAppPath();
    ASSERT_FALSE(appPath.IsEmpty());
    EXPECT_EQ(L'\\', appPath[appPath.GetLength() - 1]);
    EXPECT_STREQ(ExecutableFolder(), appPath);
    EXPECT_EQ(1, IsFileExist(appPath));
}

// A program whose full name is longer than 256 characters reports its folder whole. The
// system starts programs with names of up to 259 characters, so the probe (which prints
// GetAppPath() as UTF-8) is copied as "pe" into a folder of 256 characters: with its
// separators the folder text is 257 characters, and the full name 259.
TEST(GetAppPath, ReturnsTheWholeFolderOfAProgramWithANameLongerThan256Characters)
{
    TempFolder scratch;
    const int kFullNameLength = 259;
    const int kNameLength = 2;   // "pe"
    int fillerLength = kFullNameLength - kNameLength - 2 - scratch.Path().GetLength();
    ASSERT_GT(fillerLength, 10);
    CString folder = scratch.Path() + L"\\" + CString(L'd', fillerLength);
    ASSERT_TRUE(CreateDirectoryW(L"\\\\?\\" + folder, nullptr)) << Narrow(folder);
    CString probe = ExecutableFolder() + L"tq_app_path_probe.exe";
    CString copy = folder + L"\\pe";
    ASSERT_EQ(kFullNameLength, copy.GetLength());
    ASSERT_TRUE(CopyFileW(probe, L"\\\\?\\" + copy, FALSE)) << GetLastError();

    // The probe finds the library and the runtime in the test programs' folder, made its
    // current folder.
    std::wstring commandLine = L"\"" + std::wstring(copy) + L"\"";
    std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
    line.push_back(L'\0');
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    BOOL started = CreateProcessW(copy, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                  ExecutableFolder(), &startup, &process);
    DWORD startError = GetLastError();
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        char chunk[512];
        DWORD got = 0;
        while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0)
            output.append(chunk, got);
        WaitForSingleObject(process.hProcess, 60000);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    ASSERT_TRUE(started) << "cannot start the probe: " << startError;
    EXPECT_EQ(Narrow(folder + L"\\"), output);
    DeleteFileW(L"\\\\?\\" + copy);
}

}  // namespace
