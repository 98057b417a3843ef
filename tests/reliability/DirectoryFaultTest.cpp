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

// What cannot be deleted stays with its attributes reset, as resetting them first leaves
// it: a locked file (read-only, hidden, system) and the hidden read-only folder that it
// keeps from going. The folder is deleted through a handle of its own, the locked file by
// name (no handle with delete access can be had on it).
TEST(DirectoryFaults, WhatStaysHasItsAttributesReset)
{
    TempFolder scratch;
    CString victim = scratch.File(L"victim");
    CString kept = victim + L"\\kept";
    ASSERT_TRUE(InsideScratch(scratch, victim));
    ASSERT_TRUE(::CreateDirectoryW(victim, nullptr));
    ASSERT_TRUE(::CreateDirectoryW(kept, nullptr));
    scratch.WriteBytes(L"victim\\kept\\locked.txt", "locked", 6);
    scratch.WriteBytes(L"victim\\kept\\free.txt", "free", 4);
    const DWORD marked = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    ASSERT_TRUE(::SetFileAttributesW(kept + L"\\locked.txt", marked));
    ASSERT_TRUE(::SetFileAttributesW(kept + L"\\free.txt", marked));
    ASSERT_TRUE(::SetFileAttributesW(kept, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN));
    ASSERT_EQ(marked, ::GetFileAttributesW(kept + L"\\locked.txt") & marked) << "the attributes did not stick";
    HANDLE locked = ::CreateFileW(kept + L"\\locked.txt", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);

    DeleteDirectory(victim);

    const std::set<std::wstring> expected = {L"victim\\", L"victim\\kept\\", L"victim\\kept\\locked.txt"};
    EXPECT_EQ(expected, ListTree(scratch.Path()));
    EXPECT_EQ(0u, ::GetFileAttributesW(kept + L"\\locked.txt") & marked);
    EXPECT_EQ(DWORD{FILE_ATTRIBUTE_DIRECTORY}, ::GetFileAttributesW(kept) & (marked | FILE_ATTRIBUTE_DIRECTORY));

    ::CloseHandle(locked);
    DeleteDirectory(victim);
    EXPECT_TRUE(ListTree(scratch.Path()).empty());
}

}  // namespace
