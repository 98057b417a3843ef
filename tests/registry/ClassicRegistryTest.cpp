// SPDX-License-Identifier: MIT
// The classic registry helpers against the real registry, in sandbox keys under
// HKCU\Software (one view there; the view difference is tested in RegistryViewTest).
#include <TQBase.h>
#include <gtest/gtest.h>

#include "RawRegistry.h"
#include "RegistrySandbox.h"

#include <string>
#include <vector>

namespace {

// Writes fixtures with the raw helpers and checks each classic helper's return value against what
// the platform actually stores.
class ClassicRegistry : public testing::Test
{
protected:
    RegistrySandbox sandbox;
    // This member is declared after sandbox, so the sandbox is constructed first and UserPath can
    // already be called here.
    CString key = sandbox.UserPath(L"Classic");

    // Creates the key if needed and stores the bytes exactly as given. A failing ASSERT_EQ only
    // returns from Store, and the test then continues.
    void Store(const wchar_t* name, DWORD type, std::vector<BYTE> data)
    {
        ASSERT_EQ(ERROR_SUCCESS, raw::SetValue(HKEY_CURRENT_USER, key, name, type, data.data(),
                                               static_cast<DWORD>(data.size())));
    }
};

}  // namespace

// The setter has to create all three levels of the deep path, since none of them exists before
// this test runs.
TEST_F(ClassicRegistry, StringRoundTripStoresTheTerminator)
{
    CString deep = sandbox.UserPath(L"Classic\\New\\Path");
    // 1500 characters come to 3002 bytes once the terminator is stored.
    std::wstring longText(1500, L'q');
    EXPECT_EQ(0, SetRegStringValue(HKEY_CURRENT_USER, deep, L"short", L"h\u00E9llo"));
    EXPECT_EQ(0, SetRegStringValue(HKEY_CURRENT_USER, deep, L"long", longText.c_str()));
    EXPECT_EQ(0, SetRegStringValue(HKEY_CURRENT_USER, deep, L"empty", L""));

    raw::Value stored = raw::Query(HKEY_CURRENT_USER, deep, L"short");
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), stored.type);
    EXPECT_EQ(std::wstring(L"h\u00E9llo", 6), stored.AsText());

    // Presetting "old" shows that every successful read overwrites the output, including the read
    // of the empty value.
    CString text = L"old";
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, deep, L"short", text));
    EXPECT_EQ(CString(L"h\u00E9llo"), text);
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, deep, L"long", text));
    EXPECT_EQ(CString(longText.c_str()), text);  // no length limit of its own
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, deep, L"empty", text));
    EXPECT_EQ(CString(), text);
}

TEST_F(ClassicRegistry, StringReaderReadsAnyTypeAsText)
{
    Store(L"zero", REG_BINARY, {});
    // The reader takes these four REG_DWORD bytes as two UTF-16 units and stops at the end of the
    // data, because no terminator is stored.
    Store(L"dword", REG_DWORD, {'A', 0, 'B', 0});             // spells "AB"
    // Reading stops at the first null unit, so only the first string of the REG_MULTI_SZ is
    // returned and "t" is never reached.
    Store(L"multi", REG_MULTI_SZ, {'o', 0, 'n', 0, 0, 0, 't', 0, 0, 0, 0, 0});
    // Five bytes hold two whole units, 'a' and 'b'. The lone fifth byte is not read.
    Store(L"unterminated", REG_SZ, {'a', 0, 'b', 0, 'c'});    // odd last byte

    CString text = L"old";
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, key, L"zero", text));
    EXPECT_EQ(CString(), text);
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, key, L"dword", text));
    EXPECT_EQ(CString(L"AB"), text);
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, key, L"multi", text));
    EXPECT_EQ(CString(L"on"), text);
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, key, L"unterminated", text));
    EXPECT_EQ(CString(L"ab"), text);

    // A missing value or a missing key returns 0 and empties the output instead of keeping "old".
    text = L"old";
    EXPECT_EQ(0, GetRegStringValue(HKEY_CURRENT_USER, key, L"missing", text));
    EXPECT_EQ(CString(), text);
    text = L"old";
    EXPECT_EQ(0, GetRegStringValue(HKEY_CURRENT_USER, sandbox.UserPath(L"NoSuchKey"), L"x", text));
    EXPECT_EQ(CString(), text);
}

TEST_F(ClassicRegistry, IntReaderTakesAnyValueOfAtMostFourBytes)
{
    CString created = sandbox.UserPath(L"Classic\\Created\\Here");
    EXPECT_EQ(0, SetRegIntValue(HKEY_CURRENT_USER, created, L"n", -2));
    raw::Value stored = raw::Query(HKEY_CURRENT_USER, created, L"n");
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), stored.type);
    // -2 is stored in two's complement as a little-endian REG_DWORD.
    EXPECT_EQ((std::vector<BYTE>{0xFE, 0xFF, 0xFF, 0xFF}), stored.data);

    Store(L"binary4", REG_BINARY, {0x78, 0x56, 0x34, 0x12});
    // The bytes read as the int 0x37, which is the character code of '7'. The type is ignored.
    Store(L"char", REG_SZ, {'7', 0, 0, 0});
    // Two bytes are zero-extended as little-endian, giving 0x0201.
    Store(L"short", REG_BINARY, {0x01, 0x02});
    // Eight bytes exceed the four-byte limit, so the read fails.
    Store(L"eight", REG_BINARY, {1, 2, 3, 4, 5, 6, 7, 8});

    struct Case { const wchar_t* name; int result; int value; };
    const Case cases[] = {
        {L"binary4", 1, 0x12345678},
        {L"char", 1, '7'},
        {L"short", 1, 0x0201},
        {L"eight", 0, 555},
        {L"missing", 0, 555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(raw::Narrow(c.name));
        // The 555 sentinel shows that a failed integer read leaves the output untouched, unlike
        // the string reader, which empties it.
        int value = 555;
        EXPECT_EQ(c.result, GetRegIntValue(HKEY_CURRENT_USER, key, c.name, value));
        EXPECT_EQ(c.value, value);
    }
    int value = 555;
    EXPECT_EQ(1, GetRegIntValue(HKEY_CURRENT_USER, created, L"n", value));
    EXPECT_EQ(-2, value);
    value = 555;
    // A null root fails like a missing key and also leaves the value unchanged.
    EXPECT_EQ(0, GetRegIntValue(nullptr, created, L"n", value));
    EXPECT_EQ(555, value);
    EXPECT_EQ(0, GetRegIntValue(HKEY_CURRENT_USER, sandbox.UserPath(L"NoSuchKey"), L"n", value));
    EXPECT_EQ(555, value);
}

TEST_F(ClassicRegistry, SettersReportARefusedWriteAndAMissingKey)
{
    // The platform refuses a value name of 16,384 characters after the key was created.
    std::wstring tooLong(16384, L'n');
    CString created = sandbox.UserPath(L"Classic\\Refused");
    EXPECT_EQ(ERROR_INVALID_PARAMETER,
              SetRegStringValue(HKEY_CURRENT_USER, created, tooLong.c_str(), L"text"));
    EXPECT_EQ(ERROR_INVALID_PARAMETER, SetRegIntValue(HKEY_CURRENT_USER, created, tooLong.c_str(), 5));
    // The key is created before the platform refuses the value name, so the key exists but holds
    // no values.
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, created));
    EXPECT_TRUE(raw::ValueNames(HKEY_CURRENT_USER, created).empty());

    // No key to write to: a key that refuses every access, or no root.
    CString locked = sandbox.UserPath(L"Classic\\Locked");
    ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, locked));
    // After this call the key allows only reading and changing its DACL, so every open for writing
    // fails.
    ASSERT_TRUE(raw::RestrictKey(HKEY_CURRENT_USER, locked, READ_CONTROL | WRITE_DAC));
    // Both setters report ERROR_INVALID_HANDLE (6) when they cannot open the key, and so does a
    // null root.
    EXPECT_EQ(ERROR_INVALID_HANDLE, SetRegStringValue(HKEY_CURRENT_USER, locked, L"v", L"x"));
    EXPECT_EQ(ERROR_INVALID_HANDLE, SetRegIntValue(HKEY_CURRENT_USER, locked, L"v", 1));
    EXPECT_EQ(ERROR_INVALID_HANDLE, SetRegIntValue(nullptr, L"Software", L"v", 1));
}

TEST_F(ClassicRegistry, CreateItemUnderAnExistingParent)
{
    ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, key));
    // Item gets a value so the test can show that creating an existing item leaves its contents
    // alone.
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, key + L"\\Item", L"kept", 9));

    EXPECT_EQ(0, RegCreateItem(HKEY_CURRENT_USER, key, L"Fresh"));
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, key + L"\\Fresh"));
    EXPECT_EQ(0, RegCreateItem(HKEY_CURRENT_USER, key, L"Item"));  // exists: unchanged
    EXPECT_EQ(9u, raw::Query(HKEY_CURRENT_USER, key + L"\\Item", L"kept").AsDword());

    // A parent that cannot be opened: the open's status, never the 0 of success.
    CString missing = key + L"\\NoSuchParent";
    // The status comes from opening the parent, and nothing is created, not even the parent.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegCreateItem(HKEY_CURRENT_USER, missing, L"Item"));
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, missing));

    // The parent opens but the item refuses access: 6.
    ASSERT_TRUE(raw::RestrictKey(HKEY_CURRENT_USER, key + L"\\Item", READ_CONTROL | WRITE_DAC));
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCreateItem(HKEY_CURRENT_USER, key, L"Item"));
}

// Despite its name, TQRegDeleteKey deletes a value inside the key, here a named value and then the
// default value.
TEST_F(ClassicRegistry, DeleteKeyRemovesAValueAndHasThreeResults)
{
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, key, L"gone", 1));
    // An empty name addresses the key's default value.
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, key, L"", 2));

    EXPECT_EQ(TQREGDELETEKEY_DELETED, TQRegDeleteKey(HKEY_CURRENT_USER, key, L"gone"));
    EXPECT_FALSE(raw::Query(HKEY_CURRENT_USER, key, L"gone").found);
    EXPECT_EQ(TQREGDELETEKEY_DELETED, TQRegDeleteKey(HKEY_CURRENT_USER, key, L""));
    EXPECT_FALSE(raw::Query(HKEY_CURRENT_USER, key, L"").found);
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, key));  // never the key itself

    // Deleting a value that is already gone gives REFUSED, while a key that cannot be opened gives
    // KEY_NOT_OPENED.
    EXPECT_EQ(TQREGDELETEKEY_REFUSED, TQRegDeleteKey(HKEY_CURRENT_USER, key, L"gone"));
    EXPECT_EQ(TQREGDELETEKEY_KEY_NOT_OPENED,
              TQRegDeleteKey(HKEY_CURRENT_USER, sandbox.UserPath(L"NoSuchKey"), L"gone"));
    // These checks pin the numeric values, so renumbering the results fails here.
    EXPECT_EQ(2, TQREGDELETEKEY_DELETED);
    EXPECT_EQ(1, TQREGDELETEKEY_KEY_NOT_OPENED);
    EXPECT_EQ(0, TQREGDELETEKEY_REFUSED);
}
