// SPDX-License-Identifier: MIT
// How a registry value is shown: a list line reads back unambiguously whatever the name
// and data hold, numbers are numbers, multi_sz is its texts, and JSON carries the same.
#include "RegistryValue.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using cli::RegistryValue;
namespace regtype = cli::regtype;

// The data vector is moved into the value, so each case's byte literal becomes the stored data as
// it stands.
RegistryValue Value(const std::wstring& name, unsigned long type, std::vector<unsigned char> data)
{
    return RegistryValue{name, type, std::move(data)};
}

// The expected results show that ParseRegistryType ignores case and accepts the name with or
// without the REG_ prefix. A bare "REG_", an unhandled type such as REG_LINK, "none", the empty
// text and a trailing space all give no type. RegistryTypeName falls back to "type" plus the
// number, so 42 gives "type42".
TEST(RegistryValueForm, TypeNamesIncludingTheRegSpelling)
{
    struct Case { const wchar_t* text; std::optional<unsigned long> type; };
    const Case cases[] = {{L"sz", regtype::kSz}, {L"REG_SZ", regtype::kSz}, {L"reg_expand_sz", regtype::kExpandSz},
                          {L"Dword", regtype::kDword}, {L"REG_QWORD", regtype::kQword},
                          {L"REG_MULTI_SZ", regtype::kMultiSz}, {L"binary", regtype::kBinary},
                          {L"REG_", std::nullopt}, {L"REG_LINK", std::nullopt}, {L"none", std::nullopt},
                          {L"", std::nullopt}, {L"reg_sz ", std::nullopt}};
    // The name is narrowed one wchar_t per char, only for the failure message, which is enough for
    // these ASCII texts.
    for (const Case& c : cases)
        EXPECT_EQ(cli::ParseRegistryType(c.text), c.type) << std::string(c.text, c.text + wcslen(c.text));
    EXPECT_EQ(cli::RegistryTypeName(regtype::kQword), L"qword");
    EXPECT_EQ(cli::RegistryTypeName(42), L"type42");
}

TEST(RegistryValueForm, HumanDataOfEachKind)
{
    struct Case { RegistryValue value; const wchar_t* shown; };
    // The sz data is UTF-16 little-endian. It is shown bare unless it is empty or holds a newline
    // or backslash, in which case it is quoted with escapes. An odd byte count is malformed and
    // falls back to the byte count and hex. dword_big_endian {0,0,1,0} reads the most significant
    // byte first, so it gives 256. Eight 0xFF bytes give 2^64-1.
    const Case cases[] = {
        {Value(L"n", regtype::kSz, cli::TextBytes(L"plain text")), L"sz plain text"},
        {Value(L"n", regtype::kSz, cli::TextBytes(L"")), L"sz \"\""},
        {Value(L"n", regtype::kSz, cli::TextBytes(L"two\nlines\\Sub\\")), L"sz \"two\\nlines\\\\Sub\\\\\""},
        {Value(L"n", regtype::kSz, {'a', 0, 'b', 0}), L"sz ab"},          // stored without its NUL
        {Value(L"n", regtype::kSz, {'a', 0, 0, 0, 'b', 0}), L"sz a"},     // cut at the first NUL
        {Value(L"n", regtype::kSz, {'a', 0, 'b'}), L"sz (malformed, 3 bytes) 61 00 62"},
        {Value(L"n", regtype::kMultiSz, cli::TextsBytes({L"a b", L"c\"d"})), L"multi_sz \"a b\" \"c\\\"d\""},
        {Value(L"n", regtype::kMultiSz, cli::TextsBytes({})), L"multi_sz"},
        {Value(L"n", regtype::kDword, {0x2A, 0, 0, 0}), L"dword 42"},
        {Value(L"n", regtype::kDwordBigEndian, {0, 0, 1, 0}), L"dword_big_endian 256"},
        {Value(L"n", regtype::kQword, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         L"qword 18446744073709551615"},
        {Value(L"n", regtype::kDword, {1, 2, 3}), L"dword (malformed, 3 bytes) 01 02 03"},
        {Value(L"n", regtype::kBinary, {0x01, 0xFF, 0x20}), L"binary 01 ff 20"},
        {Value(L"n", regtype::kBinary, {}), L"binary"},
        {Value(L"n", 42, {0xAB}), L"type42 ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cli::HumanData(c.value), c.shown);
}

TEST(RegistryValueForm, NamesThatCouldBeMisreadAreQuoted)
{
    struct Case { const wchar_t* name; const wchar_t* shown; };
    // Quoting is expected for " = " but not for a lone "=". It is also expected for the default's
    // spelling, a trailing backslash, a leading space, control characters and quotes. Control
    // characters become \t or \xHH. Non-ASCII letters stay bare.
    const Case cases[] = {
        {L"Plain", L"Plain"}, {L"a=b", L"a=b"}, {L"a = b", L"\"a = b\""}, {L"(default)", L"\"(default)\""},
        {L"Sub\\", L"\"Sub\\\\\""}, {L" lead", L"\" lead\""}, {L"tab\t", L"\"tab\\t\""},
        {L"\"q\"", L"\"\\\"q\\\"\""}, {L"bell\x07", L"\"bell\\x07\""}, {L"\u4E2D\u6587", L"\u4E2D\u6587"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cli::ShownValueName(c.name), c.shown);
    // The empty name is the default value, which is why a real name spelled "(default)" has to be
    // quoted to stay distinct.
    EXPECT_EQ(cli::ShownValueName(L""), L"(default)");
}

// Reads a list line back: the name (quoted or up to " = "), then the rest. For every
// generated name and text the line splits where it was joined, on one line.
std::wstring Unquote(const std::wstring& line, std::size_t& at)
{
    // On entry at is on the opening quote; the loop stops at the first unescaped quote.
    std::wstring text;
    for (++at; at < line.size() && line[at] != L'"'; ++at) {
        if (line[at] != L'\\') {
            text += line[at];
            continue;
        }
        const wchar_t e = line[++at];
        if (e == L'n') text += L'\n';
        else if (e == L'r') text += L'\r';
        else if (e == L't') text += L'\t';
        else if (e == L'x') {
            // Exactly two hex digits are read, as in \x07, so only code points below 0x100 come
            // back this way; the alphabet's \x01 does.
            text += static_cast<wchar_t>(std::stoi(line.substr(at + 1, 2), nullptr, 16));
            at += 2;
        } else text += e;
    }
    // This steps past the closing quote, so at lands on the " = " separator or the end.
    ++at;
    return text;
}

TEST(RegistryValueForm, GeneratedListLinesReadBackToTheirNameAndText)
{
    // The seed is printed with every failure, so a failing sequence can be rerun with the same
    // seed.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // The alphabet holds each character the quoting rules react to; the count in make drops the
    // terminating NUL so it is never chosen.
    const wchar_t alphabet[] = L"ab =\\\"\n\r\t\x01 ()\u4E2D";
    auto make = [&](std::size_t most) {
        std::wstring text;
        // The length is drawn from 0 to most inclusive, so empty names (the default) and empty
        // texts occur.
        for (std::size_t n = random() % (most + 1); n > 0; --n)
            text += alphabet[random() % (sizeof(alphabet) / sizeof(wchar_t) - 1)];
        return text;
    };
    for (int i = 0; i < 3000; ++i) {
        const std::wstring name = make(6), text = make(8);
        const std::wstring line =
            cli::ShownValueName(name) + L" = " + cli::HumanData(Value(name, regtype::kSz, cli::TextBytes(text)));
        // Quoting has to turn CR and LF into escapes, or a value would spill onto a second list
        // line.
        ASSERT_EQ(line.find_first_of(L"\r\n"), std::wstring::npos);
        std::size_t at = 0;
        std::wstring readName;
        // An empty name is shown as (default); at = 9 puts the reader on " = ". A real "(default)"
        // name starts with a quote and takes the next branch.
        if (line.compare(0, 12, L"(default) = ") == 0) {
            at = 9;
        } else if (line[0] == L'"') {
            readName = Unquote(line, at);
        } else {
            // A bare name never contains " = ", so its first occurrence is the separator.
            at = line.find(L" = ");
            readName = line.substr(0, at);
        }
        ASSERT_EQ(readName, name) << "line " << i;
        // " = sz " is 6 characters, followed by the data as HumanData showed it.
        ASSERT_EQ(line.compare(at, 6, L" = sz "), 0) << "line " << i;
        at += 6;
        // Bare data runs to the end of the line.
        const std::wstring readText = line[at] == L'"' ? Unquote(line, at) : line.substr(at);
        ASSERT_EQ(readText, text) << "line " << i;
    }
}

// A qword is stored little-endian, so bytes 01..80 make 2^63+1, which is expected as a JSON
// number. multi_sz becomes an array, and binary becomes a hex string. Short dword data is also hex
// but flagged malformed. The optional second argument adds "expanded".
TEST(RegistryValueForm, JsonCarriesNumbersListsHexAndLoneSurrogates)
{
    using cli::JsonOf;
    EXPECT_EQ(JsonOf(Value(L"q", regtype::kQword, {1, 0, 0, 0, 0, 0, 0, 0x80})).dump(),
              R"({"name":"q","type":"qword","data":9223372036854775809})");
    EXPECT_EQ(JsonOf(Value(L"m", regtype::kMultiSz, cli::TextsBytes({L"a", L"b\n"}))).dump(),
              R"({"name":"m","type":"multi_sz","data":["a","b\n"]})");
    EXPECT_EQ(JsonOf(Value(L"", regtype::kBinary, {0x01, 0xFF})).dump(), R"({"name":"","type":"binary","data":"01ff"})");
    EXPECT_EQ(JsonOf(Value(L"d", regtype::kDword, {1})).dump(),
              R"({"name":"d","type":"dword","data":"01","malformed":true})");
    EXPECT_EQ(JsonOf(Value(L"e", regtype::kExpandSz, cli::TextBytes(L"%X%")), std::wstring(L"y")).dump(),
              R"({"name":"e","type":"expand_sz","data":"%X%","expanded":"y"})");
    // A lone surrogate cannot be UTF-8: it becomes U+FFFD, the pair next to it stays.
    EXPECT_EQ(cli::JsonText(std::wstring{L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0xD83D),
                                         static_cast<wchar_t>(0xDE00)}),
              "a\xEF\xBF\xBD" "b\xF0\x9F\x98\x80");
}

}  // namespace
