// SPDX-License-Identifier: MIT
// Drive sizes against the file system that Wine maps the drive to (its statvfs block
// counts, read with stat(1) from the Unix side), and drives that cannot be asked.
#include "ScratchFolder.h"
#include "SizeText.h"
#include "TestText.h"

#include <TQBase.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <sstream>

namespace {

struct FileSystemBlocks
{
    bool ok = false;
    long long blockSize = 0;    // f_frsize
    long long total = 0;        // f_blocks
    long long available = 0;    // f_bavail: free blocks that unprivileged users may use
    long long free = 0;         // f_bfree: all free blocks
};

FileSystemBlocks StatFileSystem(const TempFolder& scratch, const std::string& unixPath)
{
    FileSystemBlocks blocks;
    std::string output = RunUnixShell(scratch, "stat -f -c '%S %b %a %f' '" + unixPath + "'");
    std::istringstream in(output);
    in >> blocks.blockSize >> blocks.total >> blocks.available >> blocks.free;
    blocks.ok = !in.fail() && blocks.blockSize > 0;
    return blocks;
}

// A drive letter that nothing is mapped to.
wchar_t UnusedDriveLetter()
{
    DWORD used = GetLogicalDrives();
    for (wchar_t letter = L'Y'; letter >= L'D'; --letter)
        if ((used & (1u << (letter - L'A'))) == 0)
            return letter;
    return 0;
}

// Free space moves while other programs write; figures taken a moment apart are compared
// with this much room.
constexpr long long kSlack = 512LL * 1024 * 1024;

TEST(DiskSpace, TotalAndFreeMatchTheFileSystemThatTheDriveMapsTo)
{
    TempFolder scratch;
    std::string unixPath = UnixFileName(scratch.Path());
    ASSERT_FALSE(unixPath.empty());
    CString inFolder = scratch.File(L"some\\file.txt");   // only the drive letter counts

    FileSystemBlocks before = StatFileSystem(scratch, unixPath);
    long long total = GetDiskTotalSpace(inFolder);
    long long free = GetDiskFreeSpaceW(inFolder);
    FileSystemBlocks after = StatFileSystem(scratch, unixPath);
    ASSERT_TRUE(before.ok && after.ok) << "stat(1) of " << unixPath << " failed";

    EXPECT_EQ(before.total * before.blockSize, total);
    long long low = std::min(before.available, after.available) * before.blockSize - kSlack;
    long long high = std::max(before.available, after.available) * before.blockSize + kSlack;
    EXPECT_GE(free, low);
    EXPECT_LE(free, high);
    // What the system reports as the drive's total free space is the space unprivileged
    // users may use (f_bavail); the root-reserved blocks (f_bfree - f_bavail) are not in it.
    std::cout << "[ measured ] drive of " << Narrow(scratch.Path()) << ": total " << total << ", free " << free
              << "; statvfs f_blocks*f_frsize " << before.total * before.blockSize << ", f_bavail*f_frsize "
              << before.available * before.blockSize << ", f_bfree*f_frsize " << before.free * before.blockSize
              << std::endl;

    EXPECT_STREQ(tqbase::SizeText(total).c_str(), GetDiskTotalSpaceString(inFolder));
    CString freeText = GetDiskFreeSpaceString(inFolder);
    EXPECT_TRUE(freeText.Right(2) == L"GB" || freeText.Right(2) == L"TB" || freeText.Right(2) == L"MB")
        << Narrow(freeText);
}

TEST(DiskSpace, OnlyTheFirstCharacterNamesTheDrive)
{
    long long total = GetDiskTotalSpace(L"C:\\");
    ASSERT_GT(total, 0);
    EXPECT_EQ(total, GetDiskTotalSpace(L"C"));
    EXPECT_EQ(total, GetDiskTotalSpace(L"C:\\no\\such\\folder\\file.txt"));
    EXPECT_EQ(total, GetDiskTotalSpace(L"Cabbage"));
}

TEST(DiskSpace, DrivesThatCannotBeAskedGiveZeroAndTheTextZero)
{
    wchar_t letter = UnusedDriveLetter();
    ASSERT_NE(0, letter);
    CString missing;
    missing.Format(L"%c:\\Data\\file.txt", letter);
    const CString cases[] = {missing, L"\\\\server\\share\\x", L"", L"1:\\"};
    for (const CString& path : cases) {
        SCOPED_TRACE(Narrow(path));
        EXPECT_EQ(0, GetDiskTotalSpace(path));
        EXPECT_EQ(0, GetDiskFreeSpaceW(path));
        EXPECT_STREQ(L"0", GetDiskTotalSpaceString(path));
        EXPECT_STREQ(L"0", GetDiskFreeSpaceString(path));
    }
}

}  // namespace
