// SPDX-License-Identifier: MIT
// The test sandbox itself: it removes whatever a test leaves behind, and its removal never
// reaches outside a sandbox key.
#include <gtest/gtest.h>

#include "RawRegistry.h"
#include "RegistrySandbox.h"

// The sandbox lives in an inner scope so its destructor has run before the checks below; inside it
// the test leaves a three-level value, a key whose access list grants only READ_CONTROL and
// WRITE_DAC, and a machine value written through the redirected view, and afterwards expects the
// user key and both machine views gone.
TEST(RegistrySandbox, RemovesLockedKeysDeepKeysAndTheRedirectedCopy)
{
    CString user;
    CString machine;
    {
        RegistrySandbox sandbox;
        user = sandbox.UserPath();
        machine = sandbox.MachinePath();
        ASSERT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, user));
        ASSERT_TRUE(raw::KeyExists(HKEY_LOCAL_MACHINE, machine, raw::kNative));
        ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, sandbox.UserPath(L"A\\B\\C"), L"v", 1));
        ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, sandbox.UserPath(L"A\\Locked\\Inner")));
        ASSERT_TRUE(raw::RestrictKey(HKEY_CURRENT_USER, sandbox.UserPath(L"A\\Locked"),
                                     READ_CONTROL | WRITE_DAC));
        ASSERT_EQ(ERROR_SUCCESS,
                  raw::SetDword(HKEY_LOCAL_MACHINE, sandbox.MachinePath(L"X"), L"v", 1, raw::kRedirected));
    }
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, user));
    EXPECT_FALSE(raw::KeyExists(HKEY_LOCAL_MACHINE, machine, raw::kNative));
    EXPECT_FALSE(raw::KeyExists(HKEY_LOCAL_MACHINE, machine, raw::kRedirected));
}

TEST(RegistrySandbox, RefusesToRemoveAnythingOutsideASandbox)
{
    RegistrySandbox sandbox;
    // Each path is empty, the root, a broad parent key, or a name that only partly matches a
    // sandbox path, so every one must be refused.
    const wchar_t* outside[] = {L"", L"\\", L"Software", L"Software\\", L"Software\\TQBaseTest-",
                                L"Software\\Wine", L"SYSTEM\\TQBaseTest-x", L"TQBaseTest-x"};
    for (const wchar_t* path : outside) {
        SCOPED_TRACE(raw::Narrow(path));
        EXPECT_FALSE(RegistrySandbox::RemoveTree(HKEY_CURRENT_USER, path, raw::kNative));
    }
    // Both keys still exist, so none of the refused calls removed anything along the way.
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, L"Software"));
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, sandbox.UserPath()));
}
