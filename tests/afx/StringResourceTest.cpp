// SPDX-License-Identifier: MIT
// String resources: CString::LoadString and CString(MAKEINTRESOURCE(id)) look for each string
// in the host's resources first, then in each extension library of the chain.
#include "TestResources.h"

#include <afxwin.h>
#include <gtest/gtest.h>

namespace {

// Loads the string extension library (it joins the chain itself) for the suite.
class StringResourceTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_library = LoadLibraryW(L"tq_afx_string_ext.dll"); }
    static void TearDownTestSuite()
    {
        if (s_library != nullptr)
            FreeLibrary(s_library);
        s_library = nullptr;
    }
    void SetUp() override { ASSERT_NE(nullptr, s_library) << "tq_afx_string_ext.dll did not load"; }

    static HMODULE s_library;
};

HMODULE StringResourceTest::s_library = nullptr;

struct StringCase
{
    const char* where;
    UINT nID;
    const wchar_t* expected;   // null: no module has the string
};

const StringCase kStrings[] = {
    {"in the host, which hides the library's string of that ID", IDS_HOST_ONE, L"host one"},
    {"in the library, in a block the host also has", IDS_EXTENSION_TWO, L"extension two"},
    {"in the library, in a block of its own", IDS_EXTENSION_BLOCK, L"extension block"},
    {"nowhere, in a block both have", IDS_NOWHERE, nullptr},
    {"nowhere, in a block nobody has", IDS_MISSING_BLOCK, nullptr},
};

TEST_F(StringResourceTest, LoadStringFindsEachStringInTheModuleThatHasIt)
{
    for (const StringCase& c : kStrings) {
        SCOPED_TRACE(c.where);
        CString s(L"before");
        EXPECT_EQ(c.expected != nullptr, s.LoadString(c.nID) != FALSE);
        EXPECT_STREQ(c.expected != nullptr ? c.expected : L"", s);
    }
}

TEST_F(StringResourceTest, AResourceIdentifierGivenAsTextLoadsTheString)
{
    for (const StringCase& c : kStrings) {
        SCOPED_TRACE(c.where);
        CString s(MAKEINTRESOURCEW(c.nID));
        EXPECT_STREQ(c.expected != nullptr ? c.expected : L"", s);
    }
    EXPECT_TRUE(CString(static_cast<const wchar_t*>(nullptr)).IsEmpty());
}

}  // namespace
