// SPDX-License-Identifier: MIT
// The number rules of DDX_Text (ddxtext.h): what a user may type for each member type.
#include "ddxtext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

using namespace afx_ddx;

namespace {

// ParseSigned reads the text against the given inclusive bounds into an int64; when it returns
// false, the output is not written.
TEST(DdxTextRules, WholeNumbersAreReadStrictlyWithinTheTargetRange)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        std::int64_t value;
    };
    // Target: int.
    const Case cases[] = {
        {L"0", true, 0},
        {L"  42\t", true, 42},
        {L"+7", true, 7},
        {L"-2147483648", true, INT_MIN},
        {L"2147483647", true, INT_MAX},
        {L"2147483648", false, 0},
        {L"-2147483649", false, 0},
        {L"99999999999999999999999", false, 0},
        {L"", false, 0},
        {L"   ", false, 0},
        {L"-", false, 0},
        {L"+", false, 0},
        {L"12a", false, 0},
        {L"1 2", false, 0},
        {L"0x10", false, 0},
        {L"1.0", false, 0},
        {L"--1", false, 0},
        {L"\x0661", false, 0},   // an Arabic-Indic digit is not a decimal digit here
        {L"0000000000000000000000000001", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::wstring(c.text).c_str() << "\"");
        // The 12345 sentinel shows whether a failed read wrote to the output.
        std::int64_t value = 12345;
        EXPECT_EQ(c.ok, ParseSigned(c.text, INT_MIN, INT_MAX, value));
        EXPECT_EQ(c.ok ? c.value : 12345, value) << "a failed read leaves the value alone";
    }
    std::int64_t untouched = 5;
    EXPECT_FALSE(ParseSigned(nullptr, INT_MIN, INT_MAX, untouched));
    EXPECT_EQ(5, untouched);
}

TEST(DdxTextRules, UnsignedTargetsRejectAMinusSignInsteadOfWrapping)
{
    std::uint64_t value = 0;
    // A minus sign is refused for an unsigned target, even "-0" whose value is zero; the largest
    // value is exactly the given maximum.
    EXPECT_FALSE(ParseUnsigned(L"-1", UINT_MAX, value));
    EXPECT_FALSE(ParseUnsigned(L"-0", UINT_MAX, value));
    EXPECT_TRUE(ParseUnsigned(L"4294967295", UINT_MAX, value));
    EXPECT_EQ(4294967295u, value);
    EXPECT_FALSE(ParseUnsigned(L"4294967296", UINT_MAX, value));
    EXPECT_TRUE(ParseUnsigned(L" +3 ", UINT_MAX, value));
    EXPECT_EQ(3u, value);
    EXPECT_FALSE(ParseUnsigned(nullptr, UINT_MAX, value));
}

TEST(DdxTextRules, DecimalNumbersAreFiniteAndUseAPoint)
{
    struct Case
    {
        const wchar_t* text;
        bool ok;
        double value;
    };
    // Decimal text with an optional exponent is accepted; underflow gives zero, while overflow,
    // inf, nan, hex floats, commas and incomplete exponents fail.
    const Case cases[] = {
        {L"1.5", true, 1.5},
        {L" -0.25 ", true, -0.25},
        {L".5", true, 0.5},
        {L"5.", true, 5.0},
        {L"1e3", true, 1000.0},
        {L"2.5E-2", true, 0.025},
        {L"1e-400", true, 0.0},     // underflow gives zero, a usable value
        {L"1e400", false, 0},
        {L"inf", false, 0},
        {L"nan", false, 0},
        {L"0x1p3", false, 0},
        {L"1,5", false, 0},
        {L".", false, 0},
        {L"e5", false, 0},
        {L"1e", false, 0},
        {L"1e+", false, 0},
        {L"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::wstring(c.text).c_str() << "\"");
        double value = 99.0;
        EXPECT_EQ(c.ok, ParseDouble(c.text, value));
        EXPECT_DOUBLE_EQ(c.ok ? c.value : 99.0, value);
    }
}

// What DDX_Text writes for a member it reads back as the same member, for every value:
// the exchange is stable when a dialog opens and closes unchanged.
TEST(DdxTextRules, EveryWrittenNumberReadsBackToTheSameValue)
{
    std::random_device device;
    // The seed is random for each run and printed, so a failing run can be repeated with that
    // seed.
    const unsigned seed = device();
    std::printf("DdxTextRules seed %u\n", seed);
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        // Truncating the 64 random bits to int32 gives values across the whole int range,
        // negatives included.
        std::int64_t whole = static_cast<std::int32_t>(random());
        wchar_t text[32];
        std::swprintf(text, 32, L"%lld", static_cast<long long>(whole));
        std::int64_t back = 0;
        ASSERT_TRUE(ParseSigned(text, INT_MIN, INT_MAX, back)) << "seed " << seed;
        ASSERT_EQ(whole, back) << "seed " << seed;

        // Any bit pattern that is a finite double, tiny and huge ones included.
        std::uint64_t bits = random();
        double d;
        static_assert(sizeof(d) == sizeof(bits), "double is 64 bits");
        std::memcpy(&d, &bits, sizeof(d));
        if (!std::isfinite(d))
            continue;
        std::wstring written = FormatDouble(d);
        double readBack = 0;
        ASSERT_TRUE(ParseDouble(written.c_str(), readBack)) << "seed " << seed << " text " << std::string(written.begin(), written.end());
        // 15 significant digits: equal to that precision.
        ASSERT_NEAR(d, readBack, std::fabs(d) * 1e-14) << "seed " << seed;
        // Formatting the read-back value gives the same text again, so repeated loads and saves of
        // an unchanged value do not drift.
        ASSERT_EQ(written, FormatDouble(readBack)) << "seed " << seed;
    }
}

}  // namespace
