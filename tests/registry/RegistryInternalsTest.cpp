// SPDX-License-Identifier: MIT
// The library's inner registry pieces with plain data or stand-in entry points: the view
// rule's arithmetic, the length of stored text, the bitness question when the platform's
// query fails, and key deletion in the native view without RegDeleteKeyExW.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "KeyDeletion.h"
#include "MessageBoxDriver.h"
#include "RawRegistry.h"
#include "RegistryRules.h"
#include "RegistrySandbox.h"
#include "Wow64Query.h"

TEST(RegistryRules, ViewFlagIsAddedOnlyUnderWow64)
{
    EXPECT_EQ(0x20119u, tqreg::AccessInView(KEY_READ, 1));
    EXPECT_EQ(0x20106u, tqreg::AccessInView(KEY_WRITE, 1));
    EXPECT_EQ(0xF013Fu, tqreg::AccessInView(KEY_ALL_ACCESS, 7));  // any non-zero answer
    EXPECT_EQ(0x20019u, tqreg::AccessInView(KEY_READ, 0));
    EXPECT_EQ(0xF003Fu, tqreg::AccessInView(KEY_ALL_ACCESS, 0));
}

TEST(RegistryRules, StoredTextEndsAtItsNullOrAtTheEndOfTheData)
{
    const wchar_t data[] = {L'a', L'b', L'\0', L'c', L'd'};
    EXPECT_EQ(2u, tqreg::StoredTextLength(data, sizeof(data)));   // first null
    EXPECT_EQ(2u, tqreg::StoredTextLength(data + 3, 4));          // end of data, no null
    EXPECT_EQ(1u, tqreg::StoredTextLength(data + 3, 3));          // odd last byte left out
    EXPECT_EQ(0u, tqreg::StoredTextLength(data, 0));
    EXPECT_EQ(0u, tqreg::StoredTextLength(data, 1));
}

namespace {
BOOL WINAPI FailingQuery(HANDLE, PBOOL) { return FALSE; }
BOOL WINAPI FailingAfterStoring(HANDLE, PBOOL answer)
{
    *answer = TRUE;
    return FALSE;
}
BOOL WINAPI AnsweringQuery(HANDLE, PBOOL answer)
{
    *answer = TRUE;
    return TRUE;
}
}  // namespace

TEST(Wow64Question, FailingQueryPromptsAndAnswersWhatThePlatformStored)
{
    {
        MessageBoxDriver driver(PressKey(VK_RETURN));
        EXPECT_EQ(0, tqreg::AskWow64(&FailingQuery, ::GetCurrentProcess()));
        const BoxSnapshot& seen = driver.Seen();
        EXPECT_TRUE(seen.found);
        EXPECT_EQ(CString(L"IsWow64 error!"), seen.text);
        EXPECT_EQ(std::vector<int>{7007}, seen.visibleButtons);  // OK only
    }
    {
        MessageBoxDriver driver(PressKey(VK_RETURN));
        EXPECT_EQ(1, tqreg::AskWow64(&FailingAfterStoring, ::GetCurrentProcess()));
        EXPECT_TRUE(driver.Seen().found);
    }
    // Without an entry point, or when the query succeeds, there is no box: a box would
    // hold these calls in its modal loop.
    EXPECT_EQ(0, tqreg::AskWow64(nullptr, ::GetCurrentProcess()));
    EXPECT_EQ(1, tqreg::AskWow64(&AnsweringQuery, ::GetCurrentProcess()));
}

TEST(KeyDeletionInView, NativeViewWithoutEntryPointIsRefusedClearly)
{
    RegistrySandbox sandbox;
    CString path = sandbox.UserPath(L"Kept");
    ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, path));

    EXPECT_EQ(static_cast<unsigned long>(ERROR_CALL_NOT_IMPLEMENTED),
              tqreg::DeleteKeyInView(HKEY_CURRENT_USER, path, true, nullptr));
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, path));

    ASSERT_NE(nullptr, tqreg::DeleteKeyExEntryPoint());
    EXPECT_EQ(tqreg::DeleteKeyExEntryPoint(), tqreg::DeleteKeyExEntryPoint());
    EXPECT_EQ(0u, tqreg::DeleteKeyInView(HKEY_CURRENT_USER, path, true,
                                         tqreg::DeleteKeyExEntryPoint()));
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, path));
    EXPECT_EQ(2u, tqreg::DeleteKeyInView(HKEY_CURRENT_USER, path, false, nullptr));
}
