// SPDX-License-Identifier: MIT
// The sample host's reading of registry locations as users type them.
#include <gtest/gtest.h>

#include "RegistryLocation.h"

namespace {
// One parse case: the text as a user types it, the root key it must resolve to, and how the
// location reads back afterwards.
struct LocationCase
{
    const wchar_t* text;
    HKEY root;
    const wchar_t* shown;   // the location's text afterwards
};

TEST(RegistryLocationTest, ReadsShortAndLongRootsInAnyCaseWithoutTrailingBackslashes)
{
    const LocationCase cases[] = {
        {L"HKCU\\Software", HKEY_CURRENT_USER, L"HKCU\\Software"},
        {L"hkey_local_machine\\SOFTWARE\\Wine", HKEY_LOCAL_MACHINE, L"HKLM\\SOFTWARE\\Wine"},
        {L"  HKU\\.DEFAULT\\\\ ", HKEY_USERS, L"HKU\\.DEFAULT"},
        {L"HKCR", HKEY_CLASSES_ROOT, L"HKCR"},
        {L"HKCC\\", HKEY_CURRENT_CONFIG, L"HKCC"},
        {L"HKEY_CURRENT_USER\\Software\\A b\\c", HKEY_CURRENT_USER, L"HKCU\\Software\\A b\\c"},
    };
    for (const LocationCase& c : cases) {
        RegistryLocation location;
        // ASSERT ends the test at the first refusal, since the root and text checks below would
        // then read a location that was never set.
        ASSERT_TRUE(ParseRegistryLocation(c.text, location)) << c.text;
        EXPECT_EQ(c.root, location.root) << c.text;
        EXPECT_STREQ(c.shown, location.Text()) << c.text;
    }
}

// The location is set first, so each refused text can be seen to leave it unchanged. "HKCUX" and
// "HKEY_CURRENT_USERS" show that a root must match whole, not as a prefix.
TEST(RegistryLocationTest, RefusesTextsWithoutAKnownRootAndLeavesTheLocationAlone)
{
    RegistryLocation location;
    ASSERT_TRUE(ParseRegistryLocation(L"HKCU\\Software", location));
    for (const wchar_t* text : {L"", L"\\", L"Software\\Wine", L"HKCUX\\Software", L"HKEY_CURRENT_USERS"}) {
        EXPECT_FALSE(ParseRegistryLocation(text, location)) << text;
        EXPECT_STREQ(L"HKCU\\Software", location.Text()) << text;
    }
}

TEST(RegistryLocationTest, ParentAndChildMoveOneLevelAndStopAtTheRoot)
{
    RegistryLocation location;
    ASSERT_TRUE(ParseRegistryLocation(L"HKCU\\Software\\Wine", location));
    EXPECT_STREQ(L"HKCU\\Software", location.Parent().Text());
    EXPECT_STREQ(L"HKCU", location.Parent().Parent().Text());
    // The parent of a bare root is the root itself, so repeated Parent calls stop there.
    EXPECT_STREQ(L"HKCU", location.Parent().Parent().Parent().Text());
    EXPECT_STREQ(L"HKCU\\Software\\Wine\\X11 Driver", location.Child(L"X11 Driver").Text());
    EXPECT_STREQ(L"HKCU\\Software", location.Parent().Parent().Child(L"Software").Text());
}
}  // namespace
