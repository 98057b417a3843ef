// SPDX-License-Identifier: MIT
// tqbase disk: the drive's figures as the platform gives them, and a clear failure for a
// drive that is not there.
#include "TqbaseProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(DiskCommand, PrintsTheDriveSizesAndTexts)
{
    const TqbaseRun run = RunTqbase({L"disk", L"c:\\windows\\system32"});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    ULARGE_INTEGER available{}, total{}, free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(L"C:\\", &available, &total, &free));
    const std::wstring expectedStart = L"drive C:\\\ntotal " + std::to_wstring(total.QuadPart) + L" bytes, ";
    EXPECT_EQ(run.out.rfind(expectedStart, 0), 0u) << Describe(run);
    EXPECT_NE(run.out.find(L"\nfree  "), std::wstring::npos) << Describe(run);
    // The size texts end in a unit: these drives are larger than a megabyte.
    EXPECT_NE(run.out.find(L"B\nfree  "), std::wstring::npos) << Describe(run);
    EXPECT_TRUE(run.err.empty()) << Describe(run);
}

TEST(DiskCommand, MissingDriveAndBadPathFail)
{
    const DWORD drives = GetLogicalDrives();
    wchar_t missing = 0;
    for (wchar_t letter = L'Y'; letter > L'D' && !missing; --letter)
        if (!(drives & (1u << (letter - L'A'))))
            missing = letter;
    ASSERT_NE(missing, 0) << "every drive letter is in use";
    const TqbaseRun run = RunTqbase({L"disk", std::wstring(1, missing) + L":\\x"});
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_TRUE(run.out.empty()) << Describe(run);
    EXPECT_EQ(run.err, L"tqbase: disk: drive " + std::wstring(1, missing) +
                           L":\\ cannot be read (missing or not ready)\n");

    for (const wchar_t* bad : {L"\\\\server\\share", L""}) {
        const TqbaseRun badRun = RunTqbase({L"disk", bad});
        EXPECT_EQ(badRun.exitCode, 2u) << Describe(badRun);
        EXPECT_NE(badRun.err.find(L"does not begin with a drive letter"), std::wstring::npos) << Describe(badRun);
    }
}

}  // namespace
