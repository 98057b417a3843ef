// SPDX-License-Identifier: MIT
// WCharToChar (OEM code page) and CharToWChar (ANSI code page) under several system code
// pages. The code pages of a Wine process follow its locale, which is fixed when the
// process starts, so CTest runs this program once per locale (see tests/CMakeLists.txt)
// and each run checks the cases of its own locale.
#include <TQBase.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Hex(const unsigned char* bytes, int count)
{
    std::string out;
    char cell[4];
    for (int i = 0; i < count; ++i) {
        std::snprintf(cell, sizeof(cell), "%02X", bytes[i]);
        out += cell;
    }
    return out;
}

std::string HexWide(const wchar_t* text, int count)
{
    std::string out;
    char cell[6];
    for (int i = 0; i < count; ++i) {
        std::snprintf(cell, sizeof(cell), "%04X", static_cast<unsigned>(text[i]));
        out += cell;
    }
    return out;
}

struct Sample
{
    const char* name;
    const wchar_t* text;
    const char* oemBytes;     // what WCharToChar gives, terminator included
    const char* wideBack;     // what CharToWChar makes of those bytes, terminator included
};

struct LocaleCase
{
    const char* name;
    UINT ansiCodePage;
    UINT oemCodePage;
    std::vector<Sample> samples;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }


class TextConversionUnderLocale : public testing::TestWithParam<LocaleCase> {};

TEST_P(TextConversionUnderLocale, ConvertsThroughOemAndBackThroughAnsi)
{
    const LocaleCase& c = GetParam();
    ASSERT_EQ(c.ansiCodePage, GetACP()) << "run this case with TQ_LOCALE set for " << c.name;
    ASSERT_EQ(c.oemCodePage, GetOEMCP());
    for (const Sample& sample : c.samples) {
        SCOPED_TRACE(sample.name);
        int narrowLength = -1;
        std::unique_ptr<char[]> narrow(WCharToChar(const_cast<wchar_t*>(sample.text), narrowLength));
        EXPECT_EQ(sample.oemBytes, Hex(reinterpret_cast<unsigned char*>(narrow.get()), narrowLength));
        // The length counts bytes, terminator included.
        EXPECT_EQ(static_cast<int>(std::strlen(sample.oemBytes) / 2), narrowLength);

        int wideLength = -1;
        std::unique_ptr<wchar_t[]> wide(CharToWChar(narrow.get(), wideLength));
        EXPECT_EQ(sample.wideBack, HexWide(wide.get(), wideLength));
        EXPECT_EQ(static_cast<int>(std::strlen(sample.wideBack) / 4), wideLength);
    }
}

INSTANTIATE_TEST_SUITE_P(
    CodePages, TextConversionUnderLocale,
    testing::Values(
        // Western: ANSI 1252 and OEM 437 differ, so an accented letter changes on the way
        // back; the euro sign is not in 437 and becomes its default character '?'.
        LocaleCase{"en_US", 1252, 437,
                   {{"empty", L"", "00", "0000"},
                    {"abc", L"abc", "61626300", "0061006200630000"},
                    {"accented", L"caf\u00E9", "6361668200", "006300610066201A0000"},
                    {"euro", L"\u20AC", "3F00", "003F0000"}}},
        // Cyrillic: OEM 866 and ANSI 1251 place the letters differently.
        LocaleCase{"ru_RU", 1251, 866,
                   {{"abc", L"abc", "61626300", "0061006200630000"},
                    {"cyrillic", L"\u041F\u0440\u0438", "8FE0A800", "040F043004010000"}}},
        // Simplified Chinese: one double-byte code page on both sides, so two ideographs
        // take five bytes and come back unchanged.
        LocaleCase{"zh_CN", 936, 936,
                   {{"empty", L"", "00", "0000"},
                    {"ideographs", L"\u4E2D\u6587", "D6D0CEC400", "4E2D65870000"}}}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST(TextConversion, NullSourceGivesAnEmptyBlockThatDeleteReleases)
{
    int length = 123;
    char* narrow = WCharToChar(nullptr, length);
    EXPECT_EQ(0, length);
    ASSERT_NE(nullptr, narrow);
    delete[] narrow;

    length = 123;
    wchar_t* wide = CharToWChar(nullptr, length);
    EXPECT_EQ(0, length);
    ASSERT_NE(nullptr, wide);
    delete[] wide;
}

TEST(TextConversion, IgnoresTheLengthPassedIn)
{
    int length = -77;
    std::unique_ptr<wchar_t[]> wide(CharToWChar(const_cast<char*>("xy"), length));
    EXPECT_EQ(3, length);
    EXPECT_STREQ(L"xy", wide.get());
}

}  // namespace
