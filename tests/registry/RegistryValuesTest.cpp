// SPDX-License-Identifier: MIT
// Single values of the TQReg family against the real registry, each test in its own
// sandbox key under HKCU\Software (one view there, so these tests mean the same in a 32-
// and a 64-bit process).
#include <TQBase.h>
#include <gtest/gtest.h>

#include "RawRegistry.h"
#include "RegistrySandbox.h"

#include <string>
#include <vector>

using raw::W;

namespace {

// Builds a repeating lowercase alphabet of the given length, so Pattern(3) is "abc" and
// Pattern(28) ends in "ab"; lengths are in characters, two bytes each.
std::wstring Pattern(size_t length)
{
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}

// Returns the string's raw UTF-16 bytes, with the two-byte terminator when asked: TextBytes(L"7",
// true) is four bytes.
std::vector<BYTE> TextBytes(const std::wstring& text, bool withTerminator)
{
    const BYTE* first = reinterpret_cast<const BYTE*>(text.c_str());
    return std::vector<BYTE>(first, first + (text.size() + (withTerminator ? 1 : 0)) * sizeof(wchar_t));
}

// The first call asks for the size needed, terminator included; one more character is allocated as
// slack, and the result is the platform's own expansion, used as the expected text.
CString Expanded(const wchar_t* source)
{
    DWORD needed = ::ExpandEnvironmentStringsW(source, nullptr, 0);
    std::vector<wchar_t> buffer(needed + 1);
    ::ExpandEnvironmentStringsW(source, buffer.data(), needed + 1);
    return CString(buffer.data());
}

class RegistryValues : public testing::Test
{
protected:
    RegistrySandbox sandbox;
    CString key = sandbox.UserPath(L"Values");

    // Writes `data` as given: `data` may be followed by a character that is not null, so
    // the platform stores exactly `byteCount` bytes (it keeps a null that lies right after
    // the data).
    void Store(const wchar_t* name, DWORD type, const void* data, DWORD byteCount)
    {
        // Goes through raw::SetValue rather than the setters under test, so the stored bytes and
        // type are exactly what each case asks for.
        ASSERT_EQ(ERROR_SUCCESS, raw::SetValue(HKEY_CURRENT_USER, key, name, type, data, byteCount));
    }
};

// One row of the string-reader table: what is stored, whether the terminator is part of the stored
// bytes, the return expected and what the caller's text must look like afterwards.
struct StringCase
{
    const char* label;
    DWORD type;
    std::wstring stored;  // the characters stored, followed by "X" that is not stored
    bool withTerminator;
    bool expectRead;
    // Whole means the stored characters come back, Empty an emptied text, Untouched the caller's
    // text left as it was, ExpandedText the platform's expansion of the stored text.
    enum Outcome { Whole, Empty, Untouched, ExpandedText } outcome;
};

}  // namespace

// Each case gets its own value name (v0, v1, ...) in one key, so rows do not overwrite each other;
// the sizes bracket 10240 bytes: 5119 characters plus terminator is exactly 10240, 5120 without
// terminator also 10240, and 5120 with terminator 10242, which the reader refuses with an emptied
// text.
TEST_F(RegistryValues, StringReaderAnswersEachValueShape)
{
    const StringCase cases[] = {
        {"600-character REG_SZ, whole", REG_SZ, Pattern(600), true, true, StringCase::Whole},
        {"REG_SZ of 5119 characters plus terminator: exactly the read", REG_SZ, Pattern(5119), true,
         true, StringCase::Whole},
        {"REG_SZ of 10240 bytes without terminator", REG_SZ, Pattern(5120), false, true,
         StringCase::Whole},
        {"REG_SZ longer than 10240 bytes", REG_SZ, Pattern(5120), true, false, StringCase::Empty},
        {"REG_SZ without terminator", REG_SZ, L"abcd", false, true, StringCase::Whole},
        {"empty REG_SZ (terminator only)", REG_SZ, L"", true, true, StringCase::Whole},
        {"REG_SZ of zero bytes", REG_SZ, L"", false, true, StringCase::Whole},
        {"REG_EXPAND_SZ with %SystemRoot%", REG_EXPAND_SZ, L"%SystemRoot%\\system32", true, true,
         StringCase::ExpandedText},
        {"REG_EXPAND_SZ without references", REG_EXPAND_SZ, L"plain", true, true,
         StringCase::ExpandedText},
        {"REG_DWORD", REG_DWORD, L"\x002A", false, false, StringCase::Untouched},
        {"REG_MULTI_SZ", REG_MULTI_SZ, std::wstring(L"one\0two\0", 8), true, false,
         StringCase::Untouched},
    };
    int index = 0;
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.label);
        CString name;
        name.Format(L"v%d", index++);
        std::wstring withTail = c.stored + L"X";
        // Bytes stored are the characters plus the optional terminator, two bytes each; "abcd"
        // without terminator gives 8, an empty string with terminator 2 and without it 0.
        DWORD byteCount = static_cast<DWORD>((c.stored.size() + (c.withTerminator ? 1 : 0)) * 2);
        // With a terminator the trailing X becomes a null inside the stored bytes; without one the
        // X stays just past them, so the platform finds no null to keep.
        if (c.withTerminator)
            withTail[c.stored.size()] = L'\0';
        Store(name, c.type, withTail.c_str(), byteCount);

        // Preset so each outcome shows whether the reader emptied, replaced or left the caller's
        // text; the REG_DWORD and REG_MULTI_SZ rows return false and leave it as it was, unlike
        // the oversized REG_SZ row, which empties it.
        CString text = L"caller's text";
        bool read = TQRegGetStringValueW(HKEY_CURRENT_USER, key, name, text);
        EXPECT_EQ(c.expectRead, read);
        switch (c.outcome) {
        case StringCase::Whole:
            EXPECT_EQ(CString(c.stored.c_str()), text);
            break;
        case StringCase::Empty:
            EXPECT_EQ(CString(), text);
            break;
        case StringCase::Untouched:
            EXPECT_EQ(CString(L"caller's text"), text);
            break;
        case StringCase::ExpandedText:
            EXPECT_EQ(Expanded(c.stored.c_str()), text);
            // No percent sign may survive, which for the %SystemRoot% case shows the reference was
            // replaced rather than copied.
            EXPECT_EQ(-1, text.Find(L'%'));
            break;
        }
    }
}

TEST_F(RegistryValues, StringReaderEmptiesTheTextWhenNothingCanBeRead)
{
    CString text = L"caller's text";
    // A missing value, unlike a value of the wrong type, empties the caller's text.
    EXPECT_FALSE(TQRegGetStringValueW(HKEY_CURRENT_USER, key, L"missing", text));
    EXPECT_EQ(CString(), text);

    text = L"caller's text";
    EXPECT_FALSE(TQRegGetStringValueW(HKEY_CURRENT_USER, sandbox.UserPath(L"NoSuchKey"), L"v", text));
    EXPECT_EQ(CString(), text);
    // Reading from a missing key must not create it.
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, sandbox.UserPath(L"NoSuchKey")));
}

TEST_F(RegistryValues, ExpandableTextLongerThanTheFirstDestinationComesBackWhole)
{
    // Four references to a 3000-character variable expand to 12000 characters.
    std::wstring long3000 = Pattern(3000);
    ASSERT_TRUE(::SetEnvironmentVariableW(L"TQ_REG_LONG", long3000.c_str()));
    // Thirteen characters per reference plus the angle brackets make 58 characters, stored with
    // terminator as 118 bytes; the expansion is 12002 characters, far past the 10240 bytes the
    // stored-string rows allow.
    std::wstring source = L"<%TQ_REG_LONG%%TQ_REG_LONG%%TQ_REG_LONG%%TQ_REG_LONG%>";
    Store(L"long", REG_EXPAND_SZ, source.c_str(), static_cast<DWORD>((source.size() + 1) * 2));

    CString text;
    // The variable is removed straight after the read and before any check, so it is left in no
    // later test's environment.
    bool read = TQRegGetStringValueW(HKEY_CURRENT_USER, key, L"long", text);
    ::SetEnvironmentVariableW(L"TQ_REG_LONG", nullptr);

    EXPECT_TRUE(read);
    std::wstring expected = L"<" + long3000 + long3000 + long3000 + long3000 + L">";
    EXPECT_EQ(CString(expected.c_str()), text);
}

struct DwordCase
{
    const char* label;
    DWORD type;
    std::vector<BYTE> data;
    bool expectRead;
    unsigned long expected;
};

TEST_F(RegistryValues, DwordReaderTakesOnlyDwordValues)
{
    // Each value is read into 99 first, so rows that expect 0 prove the reader wrote zero on
    // refusal; a two-byte REG_DWORD comes back as its low bytes, 0x34 0x12 giving 0x1234, while a
    // four-byte REG_BINARY is refused for its type.
    const DwordCase cases[] = {
        {"REG_DWORD", REG_DWORD, {0x78, 0x56, 0x34, 0x12}, true, 0x12345678},
        {"REG_DWORD of two bytes: the low bytes", REG_DWORD, {0x34, 0x12}, true, 0x1234},
        {"REG_BINARY of four bytes", REG_BINARY, {0x78, 0x56, 0x34, 0x12}, false, 0},
        {"REG_SZ", REG_SZ, TextBytes(L"7", true), false, 0},
        {"REG_DWORD longer than 10240 bytes", REG_DWORD, std::vector<BYTE>(10244, 1), false, 0},
    };
    int index = 0;
    for (const DwordCase& c : cases) {
        SCOPED_TRACE(c.label);
        CString name;
        name.Format(L"d%d", index++);
        // The vector's size is the byte count stored, so the 10244-byte row lies four bytes past
        // 10240.
        Store(name, c.type, c.data.data(), static_cast<DWORD>(c.data.size()));
        unsigned long value = 99;
        EXPECT_EQ(c.expectRead, TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(key), W(name), &value));
        EXPECT_EQ(c.expected, value);
    }

    // A missing value and a missing key also zero the output; a null output pointer gives false.
    unsigned long value = 99;
    EXPECT_FALSE(TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(key), W(L"missing"), &value));
    EXPECT_EQ(0u, value);
    value = 99;
    EXPECT_FALSE(TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(sandbox.UserPath(L"NoSuchKey")), W(L"d0"),
                                     &value));
    EXPECT_EQ(0u, value);
    EXPECT_FALSE(TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(key), W(L"d0"), nullptr));
}

TEST_F(RegistryValues, BinaryReaderReportsLengthTypeAndNeededSize)
{
    const BYTE six[6] = {1, 2, 3, 4, 5, 6};
    Store(L"bin", REG_BINARY, six, sizeof(six));
    DWORD dword = 0x0A0B0C0D;
    Store(L"dword", REG_DWORD, &dword, sizeof(dword));

    // The size goes in as the buffer's capacity and comes back as the stored length: 16 in, 6 out
    // for the six-byte value.
    BYTE buffer[16] = {};
    unsigned long size = sizeof(buffer);
    EXPECT_TRUE(TQRegGetBinValueW(HKEY_CURRENT_USER, W(key), W(L"bin"), buffer, &size));
    EXPECT_EQ(6u, size);
    EXPECT_EQ(0, memcmp(six, buffer, 6));

    // Too small: false and the size needed.
    size = 4;
    EXPECT_FALSE(TQRegGetBinValueW(HKEY_CURRENT_USER, W(key), W(L"bin"), buffer, &size));
    EXPECT_EQ(6u, size);

    // Another type: copied all the same, with false.
    memset(buffer, 0, sizeof(buffer));
    size = sizeof(buffer);
    // Compared against the DWORD's own memory, since the bytes are copied in stored order.
    EXPECT_FALSE(TQRegGetBinValueW(HKEY_CURRENT_USER, W(key), W(L"dword"), buffer, &size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ(0, memcmp(&dword, buffer, 4));

    // Missing key: size 0.
    size = sizeof(buffer);
    EXPECT_FALSE(TQRegGetBinValueW(HKEY_CURRENT_USER, W(sandbox.UserPath(L"NoSuchKey")), W(L"bin"),
                                   buffer, &size));
    EXPECT_EQ(0u, size);

    // Null buffer or size: nothing touched.
    size = 77;
    EXPECT_FALSE(TQRegGetBinValueW(HKEY_CURRENT_USER, W(key), W(L"bin"), nullptr, &size));
    EXPECT_EQ(77u, size);
    EXPECT_FALSE(TQRegGetBinValueW(HKEY_CURRENT_USER, W(key), W(L"bin"), buffer, nullptr));
}

TEST_F(RegistryValues, SettersCreateTheWholePathAndStoreExactBytes)
{
    // Three levels below the sandbox that do not exist yet; the first setter call must create all
    // of them.
    CString deep = sandbox.UserPath(L"New\\Deeper\\Deepest");
    EXPECT_EQ(0u, TQRegSetStringValueW(HKEY_CURRENT_USER, deep, L"text", L"h\u00E9llo"));
    EXPECT_EQ(0u, TQRegSetStringValueW(HKEY_CURRENT_USER, deep, L"empty", L""));
    EXPECT_EQ(0u, TQRegSetStringValueW(HKEY_CURRENT_USER, deep, L"", L"default"));
    EXPECT_EQ(0u, TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(deep), W(L"number"), 0xDEADBEEF));
    BYTE bytes[3] = {0, 0xFF, 7};
    EXPECT_EQ(0u, TQRegSetBinValueW(HKEY_CURRENT_USER, W(deep), W(L"bin"), bytes, 3));
    // A zero-length binary still creates the value, with no data, as checked below.
    EXPECT_EQ(0u, TQRegSetBinValueW(HKEY_CURRENT_USER, W(deep), W(L"nothing"), bytes, 0));

    raw::Value text = raw::Query(HKEY_CURRENT_USER, deep, L"text");
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), text.type);
    EXPECT_EQ(std::wstring(L"h\u00E9llo", 6), text.AsText());  // the terminator is stored
    raw::Value empty = raw::Query(HKEY_CURRENT_USER, deep, L"empty");
    // An empty string is stored as its terminator alone, two bytes.
    EXPECT_EQ(2u, empty.data.size());
    EXPECT_EQ(std::wstring(L"default", 8), raw::Query(HKEY_CURRENT_USER, deep, L"").AsText());
    raw::Value number = raw::Query(HKEY_CURRENT_USER, deep, L"number");
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), number.type);
    // 0xDEADBEEF is stored little-endian, lowest byte first.
    EXPECT_EQ((std::vector<BYTE>{0xEF, 0xBE, 0xAD, 0xDE}), number.data);
    raw::Value bin = raw::Query(HKEY_CURRENT_USER, deep, L"bin");
    EXPECT_EQ(static_cast<DWORD>(REG_BINARY), bin.type);
    EXPECT_EQ((std::vector<BYTE>{0, 0xFF, 7}), bin.data);
    raw::Value nothing = raw::Query(HKEY_CURRENT_USER, deep, L"nothing");
    EXPECT_TRUE(nothing.found);
    EXPECT_TRUE(nothing.data.empty());

    // And the readers give back what the setters wrote.
    CString readText;
    EXPECT_TRUE(TQRegGetStringValueW(HKEY_CURRENT_USER, deep, L"text", readText));
    EXPECT_EQ(CString(L"h\u00E9llo"), readText);
    unsigned long readNumber = 0;
    EXPECT_TRUE(TQRegGetDWORDValueW(HKEY_CURRENT_USER, W(deep), W(L"number"), &readNumber));
    EXPECT_EQ(0xDEADBEEFu, readNumber);
}

TEST_F(RegistryValues, SettersReportTheCreateOrTheWriteThatFailed)
{
    // The platform refuses a value name of 16,384 characters: the write's status comes back,
    // and the key the setter created stays.
    std::wstring tooLong(16384, L'n');
    CString created = sandbox.UserPath(L"Created");
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_PARAMETER),
              TQRegSetStringValueW(HKEY_CURRENT_USER, created, tooLong.c_str(), L"x"));
    // The key is created before the write that fails, and the failure does not remove it.
    EXPECT_TRUE(raw::KeyExists(HKEY_CURRENT_USER, created));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_PARAMETER),
              TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(created), W(tooLong.c_str()), 1));

    // A key that refuses every access cannot be opened for writing: the create's status,
    // nothing written. (Wine still lets a new key be created below such a key, so the
    // locked key itself is the target.)
    CString locked = sandbox.UserPath(L"Locked");
    ASSERT_EQ(ERROR_SUCCESS, raw::CreateKey(HKEY_CURRENT_USER, locked));
    ASSERT_TRUE(raw::RestrictKey(HKEY_CURRENT_USER, locked, READ_CONTROL | WRITE_DAC));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED),
              TQRegSetStringValueW(HKEY_CURRENT_USER, locked, L"v", L"x"));
    BYTE one = 1;
    EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED),
              TQRegSetBinValueW(HKEY_CURRENT_USER, W(locked), W(L"v"), &one, 1));
    EXPECT_EQ(static_cast<unsigned long>(ERROR_ACCESS_DENIED),
              TQRegSetDWORDValueW(HKEY_CURRENT_USER, W(locked), W(L"v"), 1));
    // A null root key gives ERROR_INVALID_HANDLE.
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_HANDLE),
              TQRegSetDWORDValueW(nullptr, W(L"Software"), W(L"v"), 1));
}

TEST_F(RegistryValues, BinarySetterRefusesANegativeLength)
{
    // Passed on as an unsigned count, -1 would make the platform read far beyond the
    // caller's four bytes; under Wine that ends the process.
    BYTE bytes[4] = {1, 2, 3, 4};
    CString fresh = sandbox.UserPath(L"Fresh");
    EXPECT_EQ(static_cast<unsigned long>(ERROR_INVALID_PARAMETER),
              TQRegSetBinValueW(HKEY_CURRENT_USER, W(fresh), W(L"v"), bytes, -1));
    // The negative length is refused before any key is created, so the path stays absent.
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, fresh));
    // A null buffer with a length is the platform's to refuse.
    EXPECT_NE(0u, TQRegSetBinValueW(HKEY_CURRENT_USER, W(key), W(L"v"), nullptr, 4));
}

TEST_F(RegistryValues, KeyExistenceAndValueDeletion)
{
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, key, L"gone", 1));
    ASSERT_EQ(ERROR_SUCCESS, raw::SetDword(HKEY_CURRENT_USER, key, L"kept", 2));

    // An empty path names the root key itself, so it counts as existing.
    EXPECT_TRUE(TQRegKeyExistW(HKEY_CURRENT_USER, W(L"")));
    EXPECT_TRUE(TQRegKeyExistW(HKEY_CURRENT_USER, W(key)));
    EXPECT_FALSE(TQRegKeyExistW(HKEY_CURRENT_USER, W(sandbox.UserPath(L"NoSuchKey"))));

    EXPECT_EQ(0u, TQRegDeleteValueW(HKEY_CURRENT_USER, key, L"gone"));
    EXPECT_FALSE(raw::Query(HKEY_CURRENT_USER, key, L"gone").found);
    EXPECT_TRUE(raw::Query(HKEY_CURRENT_USER, key, L"kept").found);
    // Deleting the value again returns 2, ERROR_FILE_NOT_FOUND, and so does deleting from a
    // missing key.
    EXPECT_EQ(2u, TQRegDeleteValueW(HKEY_CURRENT_USER, key, L"gone"));
    CString missing = sandbox.UserPath(L"NoSuchKey");
    EXPECT_EQ(2u, TQRegDeleteValueW(HKEY_CURRENT_USER, missing, L"kept"));
    // Deleting a value must not create the missing key.
    EXPECT_FALSE(raw::KeyExists(HKEY_CURRENT_USER, missing));
}
