// SPDX-License-Identifier: MIT
// Which printf-style texts ask for the same arguments.
#include "FormatSpecifiers.h"

#include <gtest/gtest.h>

namespace {

struct Pair
{
    const char* original;
    const char* translation;
    bool same;
};

const Pair kPairs[] = {
    {"no directives", "keine", true},
    {"%d", "%i", true},
    {"%d", "%u", false},
    {"%x", "%u", true},
    {"%d %s", "%s %d", false},
    {"%d %s", "%2$s %1$d", true},
    {"%1$d %2$s", "%2$s %1$d", true},
    {"%d", "%ld", false},
    {"%lld", "%I64d", true},
    {"%5.2f", "%g", true},
    {"%*d", "%d", false},
    {"%-*.*s", "%*.*s", true},
    {"%s", "%hs", false},
    {"%s", "%ls", false},
    {"%ls", "%S", true},
    {"100%%", "100%%", true},
    {"50%% of %d", "%d", true},
    {"%d%%", "%d", true},
    {"%d of 100%", "%d", true},     // a lone '%' at the end is literal
    {"%d", "", false},
    {"%s", "%s %s", false},
    {"%1$d %s", "%d %s", false},    // mixed numbering is invalid
    {"%1$d %1$s", "%1$d %1$s", true},  // both invalid: not reported against each other
    {"%p %n", "%p %n", true},
    {"%c", "%s", false},
    // A '%', a space and a word are prose ("% done" is no "% d" directive).
    {"100% done", "100% fertig", true},
    {"50% of files", "50% der Dateien", true},
    {"100% less", "100% hat", true},
    {"% d", "% f", false},          // no word follows: directives with the space flag
    {"%d done", "%f fertig", false},
};

void PrintTo(const Pair& p, std::ostream* os) { *os << '"' << p.original << "\" vs \"" << p.translation << '"'; }

class FormatSignatures : public testing::TestWithParam<Pair>
{};

TEST_P(FormatSignatures, CompareAsTheFormatCheckDoes)
{
    const Pair& p = GetParam();
    const auto a = dictcheck::ReadFormatSignature(p.original);
    const auto b = dictcheck::ReadFormatSignature(p.translation);
    EXPECT_EQ(a.SameArgumentsAs(b), p.same) << "\"" << p.original << "\" vs \"" << p.translation << "\"";
    EXPECT_EQ(b.SameArgumentsAs(a), p.same) << "the comparison is symmetric";
}

INSTANTIATE_TEST_SUITE_P(Table, FormatSignatures, testing::ValuesIn(kPairs));

TEST(FormatSignature, ListsTheDirectivesAsWritten)
{
    EXPECT_EQ(dictcheck::ReadFormatSignature("%-5d of %2$*1$.3lf, 100%% %").directives, "%-5d %2$*1$.3lf");
    EXPECT_EQ(dictcheck::ReadFormatSignature("%-5d of %.3lf, 100%%").directives, "%-5d %.3lf");
}

}  // namespace

namespace {

TEST(FormatSignature, MarksNumberedDirectives)
{
    EXPECT_TRUE(dictcheck::ReadFormatSignature("%1$s has %2$d files").numbered);
    EXPECT_TRUE(dictcheck::ReadFormatSignature("%*2$d").numbered);
    EXPECT_FALSE(dictcheck::ReadFormatSignature("%s has %d files, 100%% $1").numbered);
}

}  // namespace
