// SPDX-License-Identifier: MIT
// Bad input through the service and version-text exports: null and empty names, names
// and paths past every limit, files that are no programs. Each answers "no" (0, false,
// an empty text) without a prompt and without starting or changing any service.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "BoxWatchdog.h"
#include "TempFolder.h"

namespace {

// The version exports take a non-const wchar_t*; the pointer is valid only while the CString
// lives, so it is used within the call's full expression.
wchar_t* W(const CString& text) { return const_cast<wchar_t*>(text.GetString()); }

TEST(SystemBadInput, ServiceQueriesAndTogglesOfNoServiceAnswerZero)
{
    BoxWatchdog noPrompt;
    // 300 characters is past the 256 that a service name may have; 32767 is the most characters a
    // counted system string can hold.
    const CString longName(L's', 300);
    const CString longestName(L's', 32767);
    EXPECT_EQ(0, IsSvcRun(nullptr));
    // Covers the empty name, a lone backslash (which no service name may contain), a missing name
    // with a non-ASCII character, and both long names; the streamed length shows which one failed.
    for (const CString& name : {CString(), CString(L"\\"), CString(L"no such service \x4E2D"), longName, longestName}) {
        EXPECT_EQ(0, IsSvcRun(name)) << name.GetLength();
        EXPECT_EQ(0, StartService2(name)) << name.GetLength();
    }
    // The watchdog closed no box, so none of these calls showed a prompt.
    EXPECT_EQ(0, noPrompt.BoxesClosed());
}

TEST(SystemBadInput, VersionTextsOfNoFileOrNoProgramAreFalseAndEmpty)
{
    TempFolder scratch;
    // Three files that are no programs: no bytes, one byte, and a bare "MZ" start too short to
    // hold any further header.
    scratch.WriteBytes(L"empty.dll", "", 0);
    scratch.WriteBytes(L"one.dll", "M", 1);
    scratch.WriteBytes(L"header.dll", "MZ\0\0\0\0\0\0\0\0\0\0", 12);
    CString items[] = {CString(L"FileVersion"), CString(), CString(L'i', 5000)};
    CString files[] = {CString(), scratch.File(L"empty.dll"), scratch.File(L"one.dll"),
                       scratch.File(L"header.dll"), scratch.File(L"missing.dll"),
                       L"\\\\?\\" + scratch.File(CString(L'l', 300)), CString(L'x', 32767)};
    for (const CString& file : files) {
        for (const CString& item : items) {
            // Starting from "stale" shows that a failing call empties the output rather than
            // leaving it as it was.
            CString value = L"stale";
            EXPECT_FALSE(TQGetFileVersionInfoW(W(file), W(item), value)) << file.GetLength();
            EXPECT_TRUE(value.IsEmpty());
        }
        CString value = L"stale";
        EXPECT_FALSE(TQGetFileDescriptionW(W(file), value));
        EXPECT_TRUE(value.IsEmpty());
        value = L"stale";
        EXPECT_FALSE(TQGetFileVersionW(W(file), value));
        EXPECT_TRUE(value.IsEmpty());
        value = L"stale";
        EXPECT_FALSE(TQGetFileCompanyW(W(file), value));
        EXPECT_TRUE(value.IsEmpty());
    }
    CString value = L"stale";
    // Null file and null item, which the CString overloads above cannot pass.
    EXPECT_FALSE(TQGetFileVersionInfoW(nullptr, nullptr, value));
    EXPECT_TRUE(value.IsEmpty());
    value = L"stale";
    EXPECT_FALSE(TQGetFileVersionW(nullptr, value));
    EXPECT_TRUE(value.IsEmpty());
}

}  // namespace
