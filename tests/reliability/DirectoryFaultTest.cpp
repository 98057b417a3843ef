// SPDX-License-Identifier: MIT
// Folder deletion meets what it cannot delete: a file that another handle holds open
// without sharing, and a folder marked read-only. What can go goes; what cannot stays with
// the folders above it; nothing outside the folder is touched.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "ScratchTree.h"
#include "TempFolder.h"

namespace {

TEST(DirectoryFaults, LockedFileStaysReadOnlyFolderGoesOutsideUntouched)
{
    TempFolder scratch;
    CString victim = scratch.File(L"victim");
    ASSERT_TRUE(InsideScratch(scratch, victim));
    ASSERT_TRUE(::CreateDirectoryW(victim, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(victim + L"\\sub", nullptr));
    ASSERT_TRUE(::CreateDirectoryW(victim + L"\\readonly", nullptr));
    ASSERT_TRUE(::CreateDirectoryW(scratch.File(L"neighbour"), nullptr));
    scratch.WriteBytes(L"victim\\a.txt", "a", 1);
    scratch.WriteBytes(L"victim\\sub\\b.txt", "b", 1);
    scratch.WriteBytes(L"victim\\readonly\\c.txt", "c", 1);
    scratch.WriteBytes(L"victim\\locked.txt", "locked", 6);
    scratch.WriteBytes(L"victim-sibling.txt", "s", 1);
    scratch.WriteBytes(L"neighbour\\n.txt", "n", 1);
    ASSERT_TRUE(::SetFileAttributesW(victim + L"\\readonly", FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(::SetFileAttributesW(victim + L"\\readonly\\c.txt", FILE_ATTRIBUTE_READONLY));
    HANDLE locked = ::CreateFileW(victim + L"\\locked.txt", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);

    DeleteDirectory(victim);

    std::set<std::wstring> expected = {L"victim\\", L"victim\\locked.txt", L"victim-sibling.txt",
                                       L"neighbour\\", L"neighbour\\n.txt"};
    EXPECT_EQ(expected, ListTree(scratch.Path()));

    // Once the handle is gone, a second call removes the rest.
    ::CloseHandle(locked);
    DeleteDirectory(victim);
    expected = {L"victim-sibling.txt", L"neighbour\\", L"neighbour\\n.txt"};
    EXPECT_EQ(expected, ListTree(scratch.Path()));
}

}  // namespace
