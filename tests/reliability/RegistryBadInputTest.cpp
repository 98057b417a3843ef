// SPDX-License-Identifier: MIT
// Bad input through the registry exports: null pointers wherever a pointer is taken, null
// roots, empty names, names at and past the platform's limits (key names of 255 and 256
// characters, value names of 16,383 and 16,384), values of 0 bytes and of 1 MB. Each call
// gives its documented result and changes nothing it did not name: every case compares the
// whole sandbox before and after.
#include <TQBase.h>
#include <gtest/gtest.h>

#include "RegistrySandbox.h"
#include "RegistrySnapshot.h"

#include <vector>

namespace {

// The registry exports take non-const pointers; these overloads lend the text without copying it.
wchar_t* W(const CString& text) { return const_cast<wchar_t*>(text.GetString()); }
wchar_t* W(const wchar_t* text) { return const_cast<wchar_t*>(text); }

// CString(c, count) holds `count` copies of `c`, e.g. 255 'k' characters for the key-name limit.
CString Repeat(wchar_t c, int count) { return CString(c, count); }

// Each test opens the sandbox key as `root`, seeds it and takes a snapshot. Changes() then lists
// what the calls under test did relative to that snapshot.
class RegistryBadInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT failing in SetUp skips the test body.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, sandbox.UserPath(), 0, nullptr, 0,
                                                   KEY_ALL_ACCESS, nullptr, &root, nullptr));
        // Something to lose: a value on the root and a subkey with a value.
        const wchar_t keep[] = L"keep";
        ::RegSetValueExW(root, L"keep", 0, REG_SZ, reinterpret_cast<const BYTE*>(keep), sizeof(keep));
        HKEY sub = nullptr;
        ::RegCreateKeyExW(root, L"Sub", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr);
        DWORD one = 1;
        ::RegSetValueExW(sub, L"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4);
        ::RegCloseKey(sub);
        // Taken after seeding, so the seeds themselves never show as new.
        Mark();
    }
    void TearDown() override { ::RegCloseKey(root); }

    // Starts a new comparison.
    void Mark() { before = RegistrySnapshot::Of(root, nullptr); }
    // What changed since Mark(), as " new:..." / " gone:..." / " changed:..." items.
    std::string Changes() { return Difference(before, RegistrySnapshot::Of(root, nullptr)); }

    // Writes through the platform directly, with the exact type and byte count given (e.g. a
    // REG_SZ of 0 bytes), to set up values the readers must cope with.
    void SetRaw(const wchar_t* path, const wchar_t* name, DWORD type, const void* data, DWORD size)
    {
        HKEY key = nullptr;
        // An ASSERT in this void helper returns from the helper only; the failure is still
        // recorded against the test.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                                   &key, nullptr));
        ASSERT_EQ(ERROR_SUCCESS, ::RegSetValueExW(key, name, 0, type,
                                                  static_cast<const BYTE*>(data), size));
        ::RegCloseKey(key);
    }

    RegistrySandbox sandbox;
    HKEY root = nullptr;
    RegistrySnapshot before;
};

TEST_F(RegistryBadInput, NullPathAndNameAddressTheRootAndItsDefaultValue)
{
    CString text = L"old";
    // The fixture seeds no default value on the root, so this read fails and the old text is
    // cleared.
    EXPECT_FALSE(TQRegGetStringValueW(root, nullptr, nullptr, text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(TQRegKeyExistW(root, nullptr));
    // True here because the root holds the seeded "keep" value.
    EXPECT_TRUE(TQRegGetKeyValueCountW(root, nullptr));
    EXPECT_FALSE(TQRegValueExistW(root, nullptr, nullptr));
    CStringArray names;
    EXPECT_TRUE(TQRegGetSubKeysW(root, nullptr, names));
    ASSERT_EQ(1, names.GetSize());
    EXPECT_EQ(CString(L"Sub"), names[0]);
    EXPECT_TRUE(TQRegGetValuesW(root, nullptr, names));
    ASSERT_EQ(1, names.GetSize());
    EXPECT_EQ(CString(L"keep"), names[0]);
    // A missing value gives the platform's not-found status and leaves the snapshot as it was.
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, TQRegDeleteValueW(root, nullptr, nullptr));
    EXPECT_EQ("", Changes());

    EXPECT_EQ(0u, TQRegSetStringValueW(root, nullptr, nullptr, L"default"));
    // The root's default value appears in a snapshot as an empty key prefix, "|" and an empty
    // name.
    EXPECT_EQ(" new:|", Changes());
    EXPECT_TRUE(TQRegGetStringValueW(root, nullptr, nullptr, text));
    EXPECT_EQ(CString(L"default"), text);
    EXPECT_EQ(0u, TQRegDeleteValueW(root, nullptr, nullptr));
    EXPECT_EQ("", Changes());

    EXPECT_EQ(0u, TQRegSetDWORDValueW(root, nullptr, nullptr, 7));
    unsigned long number = 0;
    EXPECT_TRUE(TQRegGetDWORDValueW(root, nullptr, nullptr, &number));
    EXPECT_EQ(7u, number);
    EXPECT_EQ(0u, TQRegDeleteValueW(root, nullptr, nullptr));
    EXPECT_EQ("", Changes());
}

TEST_F(RegistryBadInput, NullDataPointersAreRefusedOrReadAsEmpty)
{
    // A null text is written as the empty text.
    EXPECT_EQ(0u, TQRegSetStringValueW(root, L"Sub", L"s", nullptr));
    // Snapshot names are the key path relative to root, then "|", then the value name.
    EXPECT_EQ(" new:\\Sub|s", Changes());
    CString text = L"old";
    EXPECT_TRUE(TQRegGetStringValueW(root, L"Sub", L"s", text));
    EXPECT_TRUE(text.IsEmpty());
    // Re-marks, so the following expectations see only the calls made after this point.
    Mark();

    // A null destination is refused rather than written through.
    EXPECT_FALSE(TQRegGetDWORDValueW(root, W(L"Sub"), W(L"v"), nullptr));
    unsigned char buffer[16] = {};
    unsigned long size = sizeof(buffer);
    EXPECT_FALSE(TQRegGetBinValueW(root, W(L"Sub"), W(L"v"), nullptr, &size));
    // A refused call leaves the caller's size as it was.
    EXPECT_EQ(sizeof(buffer), size);
    EXPECT_FALSE(TQRegGetBinValueW(root, W(L"Sub"), W(L"v"), buffer, nullptr));

    // No bytes from a null pointer: an empty value.
    EXPECT_EQ(0u, TQRegSetBinValueW(root, W(L"Sub"), W(L"b0"), nullptr, 0));
    EXPECT_EQ(" new:\\Sub|b0", Changes());
    Mark();
    // Bytes from a null pointer: the platform refuses to read them, nothing is written.
    EXPECT_EQ(static_cast<unsigned long>(ERROR_NOACCESS),
              TQRegSetBinValueW(root, W(L"Sub"), W(L"b16"), nullptr, 16));
    EXPECT_EQ("", Changes());
}

TEST_F(RegistryBadInput, NullRootFailsEveryCallWithoutTouchingAnything)
{
    CString text = L"old";
    unsigned long number = 5;
    unsigned char buffer[4];
    unsigned long size = sizeof(buffer);
    CStringArray names;
    names.Add(L"stale");
    CString path = sandbox.UserPath();
    EXPECT_FALSE(TQRegGetStringValueW(nullptr, path, L"keep", text));
    // Under a null root each reader still resets its output: text emptied, the number zeroed
    // (382), the size zeroed (385) and the list cleared (393).
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_HANDLE), TQRegSetStringValueW(nullptr, path, L"n", L"t"));
    EXPECT_FALSE(TQRegGetDWORDValueW(nullptr, W(path), W(L"v"), &number));
    EXPECT_EQ(0u, number);
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_HANDLE), TQRegSetDWORDValueW(nullptr, W(path), W(L"n"), 1));
    EXPECT_FALSE(TQRegGetBinValueW(nullptr, W(path), W(L"v"), buffer, &size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_HANDLE),
              TQRegSetBinValueW(nullptr, W(path), W(L"n"), buffer, sizeof(buffer)));
    EXPECT_FALSE(TQRegKeyExistW(nullptr, W(path)));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_HANDLE), TQRegDeleteValueW(nullptr, path, L"keep"));
    EXPECT_FALSE(TQRegValueExistW(nullptr, W(path), W(L"keep")));
    EXPECT_FALSE(TQRegGetKeyValueCountW(nullptr, W(path)));
    EXPECT_FALSE(TQRegGetSubKeysW(nullptr, W(path), names));
    EXPECT_EQ(0, names.GetSize());
    EXPECT_FALSE(TQRegGetValuesW(nullptr, W(path), names));
    EXPECT_FALSE(TQRegClearValuesW(nullptr, W(path), true));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_HANDLE), TQRegDeleteTreeW(nullptr, path));

    int value = 9;
    EXPECT_EQ(ERROR_INVALID_HANDLE, SetRegStringValue(nullptr, path, L"n", L"t"));
    EXPECT_EQ(ERROR_INVALID_HANDLE, SetRegIntValue(nullptr, path, L"n", 1));
    // The classic integer reader is the exception: it returns 0 and leaves `value` at 9.
    EXPECT_EQ(0, GetRegIntValue(nullptr, path, L"keep", value));
    EXPECT_EQ(9, value);
    text = L"old";
    EXPECT_EQ(0, GetRegStringValue(nullptr, path, L"keep", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(ERROR_INVALID_HANDLE, RegCreateItem(nullptr, path, L"Item"));
    // TQRegDeleteKey answers with its own TQREGDELETEKEY_ constants rather than platform error
    // codes.
    EXPECT_EQ(TQREGDELETEKEY_KEY_NOT_OPENED, TQRegDeleteKey(nullptr, path, L"keep"));
    EXPECT_EQ("", Changes());
}

// An empty path addresses the opened key itself: Tree goes with everything under it, and the
// root's other keys and values stay.
TEST_F(RegistryBadInput, EmptyPathOfAnOpenedKeyDeletesThatKeyOnly)
{
    HKEY tree = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(root, L"Tree\\A\\B", 0, nullptr, 0, KEY_ALL_ACCESS,
                                               nullptr, &tree, nullptr));
    ::RegCloseKey(tree);
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExW(root, L"Tree", 0, KEY_ALL_ACCESS, &tree));
    Mark();
    CString empty;
    EXPECT_EQ(0u, TQRegDeleteTreeW(tree, empty));
    ::RegCloseKey(tree);
    // "|\x1" marks a key in the snapshot. This order is that of names sorted by character: '\\'
    // (0x5C) sorts before '|' (0x7C), so the deeper key comes first.
    EXPECT_EQ(" gone:\\Tree\\A\\B|\x1 gone:\\Tree\\A|\x1 gone:\\Tree|\x1", Changes());
}

TEST_F(RegistryBadInput, EmptyNamesAddressTheDefaultValue)
{
    CString path = sandbox.UserPath();
    // An empty value name writes the default value.
    EXPECT_EQ(0, SetRegStringValue(HKEY_CURRENT_USER, path, L"", L""));
    EXPECT_EQ(" new:|", Changes());
    CString text = L"old";
    // The classic readers return 1 on success; the TQReg readers return bool.
    EXPECT_EQ(1, GetRegStringValue(HKEY_CURRENT_USER, path, L"", text));
    EXPECT_TRUE(text.IsEmpty());
    // An empty item name deletes the default value written above. With it gone, the second call is
    // refused.
    EXPECT_EQ(TQREGDELETEKEY_DELETED, TQRegDeleteKey(HKEY_CURRENT_USER, path, L""));
    EXPECT_EQ(TQREGDELETEKEY_REFUSED, TQRegDeleteKey(HKEY_CURRENT_USER, path, L""));
    // An empty item name opens the parent itself: nothing new.
    EXPECT_EQ(0, RegCreateItem(HKEY_CURRENT_USER, path, L""));
    // Compared with the snapshot from SetUp: the default value was made and deleted again.
    EXPECT_EQ("", Changes());
}

// A key name of 255 characters is the documented limit; what the platform does past it is
// its own answer (this Wine accepts 256 and refuses 16,383). Either way the call answers
// consistently: a key that was made reads back and is deleted, a refusal makes nothing.
TEST_F(RegistryBadInput, KeyNamesAtAndPastTheLimitAreMadeWholeOrNotAtAll)
{
    // The documented limit, one past it, and a name far past it.
    for (int length : {255, 256, 16383}) {
        CString name = Repeat(L'k', length);
        unsigned long status = TQRegSetDWORDValueW(root, W(name), W(L"v"), 3);
        unsigned long number = 0;
        // The branch follows what the platform did with this length.
        if (status == 0) {
            EXPECT_TRUE(TQRegGetDWORDValueW(root, W(name), W(L"v"), &number)) << length;
            EXPECT_EQ(3u, number);
            EXPECT_TRUE(TQRegKeyExistW(root, W(name)));
            EXPECT_EQ(0, SetRegIntValue(root, name, L"c", 4));
            EXPECT_EQ(0u, TQRegDeleteTreeW(root, name));
        } else {
            // When the platform refuses the name, the classic setter reports ERROR_INVALID_HANDLE.
            EXPECT_EQ(ERROR_INVALID_HANDLE, SetRegIntValue(root, name, L"v", 3)) << length;
            EXPECT_FALSE(TQRegKeyExistW(root, W(name)));
            EXPECT_FALSE(TQRegGetDWORDValueW(root, W(name), W(L"v"), &number));
            EXPECT_NE(0u, TQRegDeleteTreeW(root, name));
            EXPECT_EQ(TQREGDELETEKEY_KEY_NOT_OPENED, TQRegDeleteKey(root, name, L"v"));
        }
        // Only the 255-character name must succeed. For the other lengths the expectation compares
        // `status` with itself and holds for any status.
        EXPECT_EQ(length == 255 ? 0u : status, status);
        // Either branch must leave the sandbox exactly as marked.
        EXPECT_EQ("", Changes()) << length;
        std::printf("[ info ] a key name of %d characters: status %lu\n", length, status);
    }
}

TEST_F(RegistryBadInput, ValueNamesOf16383CharactersWorkAnd16384AreRefused)
{
    CString name = Repeat(L'v', 16383);
    EXPECT_EQ(0u, TQRegSetStringValueW(root, L"Sub", name, L"long name"));
    CString text;
    EXPECT_TRUE(TQRegGetStringValueW(root, L"Sub", name, text));
    EXPECT_EQ(CString(L"long name"), text);
    // Listing reads names of up to 1023 characters: a longer one is not listed.
    EXPECT_FALSE(TQRegValueExistW(root, W(L"Sub"), W(name)));
    EXPECT_EQ(0u, TQRegDeleteValueW(root, L"Sub", name));
    EXPECT_EQ("", Changes());

    CString tooLong = Repeat(L'v', 16384);
    unsigned long refused = TQRegSetStringValueW(root, L"Sub", tooLong, L"x");
    EXPECT_NE(0u, refused);
    EXPECT_FALSE(TQRegGetStringValueW(root, L"Sub", tooLong, text));
    EXPECT_NE(0u, TQRegDeleteValueW(root, L"Sub", tooLong));
    EXPECT_EQ("", Changes());
    std::printf("[ info ] a 16,384-character value name: status %lu\n", refused);
}

TEST_F(RegistryBadInput, ValuesOfZeroBytes)
{
    // W(L"") is a valid, non-null pointer with 0 bytes to copy, unlike the null-pointer case in
    // the test above.
    EXPECT_EQ(0u, TQRegSetBinValueW(root, W(L"Sub"), W(L"bin"), reinterpret_cast<unsigned char*>(W(L"")), 0));
    unsigned char buffer[16];
    unsigned long size = sizeof(buffer);
    EXPECT_TRUE(TQRegGetBinValueW(root, W(L"Sub"), W(L"bin"), buffer, &size));
    EXPECT_EQ(0u, size);
    CString text = L"old";
    // A binary value read as text fails without touching the output: "old" stays. A missing value,
    // by contrast, clears it.
    EXPECT_FALSE(TQRegGetStringValueW(root, L"Sub", L"bin", text));
    EXPECT_EQ(CString(L"old"), text);

    // A REG_SZ of 0 bytes, with no terminator at all, reads as the empty text from both string
    // readers.
    SetRaw(L"Sub", L"sz", REG_SZ, nullptr, 0);
    EXPECT_TRUE(TQRegGetStringValueW(root, L"Sub", L"sz", text));
    EXPECT_TRUE(text.IsEmpty());
    text = L"old";
    EXPECT_EQ(1, GetRegStringValue(root, L"Sub", L"sz", text));
    EXPECT_TRUE(text.IsEmpty());

    // A REG_DWORD of 0 bytes reads as 0 through both number readers.
    SetRaw(L"Sub", L"dw", REG_DWORD, nullptr, 0);
    unsigned long number = 5;
    EXPECT_TRUE(TQRegGetDWORDValueW(root, W(L"Sub"), W(L"dw"), &number));
    EXPECT_EQ(0u, number);
    int classic = 5;
    EXPECT_EQ(1, GetRegIntValue(root, L"Sub", L"dw", classic));
    EXPECT_EQ(0, classic);
    // Sub's seeded "v" is untouched; only the three new values appear.
    EXPECT_EQ(" new:\\Sub|bin new:\\Sub|dw new:\\Sub|sz", Changes());
}

TEST_F(RegistryBadInput, ValuesOfOneMegabyte)
{
    const int megabyte = 1 << 20;
    std::vector<unsigned char> data(megabyte);
    for (int i = 0; i < megabyte; ++i)
        data[i] = static_cast<unsigned char>(i * 7 + (i >> 11));
    EXPECT_EQ(0u, TQRegSetBinValueW(root, W(L"Sub"), W(L"big"), data.data(), megabyte));
    std::vector<unsigned char> back(megabyte);
    unsigned long size = megabyte;
    EXPECT_TRUE(TQRegGetBinValueW(root, W(L"Sub"), W(L"big"), back.data(), &size));
    EXPECT_EQ(static_cast<unsigned long>(megabyte), size);
    EXPECT_TRUE(data == back);
    unsigned char small[16] = {};
    size = sizeof(small);
    // A buffer too small for the value fails and reports the needed size, 1,048,576, in `size`.
    EXPECT_FALSE(TQRegGetBinValueW(root, W(L"Sub"), W(L"big"), small, &size));
    EXPECT_EQ(static_cast<unsigned long>(megabyte), size);

    // Text of half a million characters: the TQReg reader's 10240 bytes refuse it, the
    // classic reader reads it whole.
    CString longText = Repeat(L't', megabyte / 2 - 1);
    EXPECT_EQ(0u, TQRegSetStringValueW(root, L"Sub", L"text", longText));
    CString text = L"old";
    // The refusal also clears the output.
    EXPECT_FALSE(TQRegGetStringValueW(root, L"Sub", L"text", text));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(1, GetRegStringValue(root, L"Sub", L"text", text));
    EXPECT_EQ(longText.GetLength(), text.GetLength());
    EXPECT_TRUE(text == longText);
    unsigned long number = 5;
    // The number readers refuse a text value: the TQReg reader zeroes `number`, the classic reader
    // returns 0 and leaves `classic` at 5.
    EXPECT_FALSE(TQRegGetDWORDValueW(root, W(L"Sub"), W(L"text"), &number));
    EXPECT_EQ(0u, number);
    int classic = 5;
    EXPECT_EQ(0, GetRegIntValue(root, L"Sub", L"text", classic));
    EXPECT_EQ(5, classic);
    EXPECT_EQ(" new:\\Sub|big new:\\Sub|text", Changes());

    EXPECT_TRUE(TQRegClearValuesW(root, W(L"Sub"), false));
    // "big" and "text" did not exist at Mark() either, so their removal shows nothing. Only the
    // seeded "v" is listed as gone.
    EXPECT_EQ(" gone:\\Sub|v", Changes());
}

}  // namespace
