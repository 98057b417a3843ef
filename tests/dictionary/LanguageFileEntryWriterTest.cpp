// SPDX-License-Identifier: MIT
// Setting one text of a language file as bytes: the new file, and what the reader of
// LanguageFileParser.h reads back from it (the set text, every other text unchanged).
#include "LanguageFileEntryWriter.h"
#include "LanguageFileParser.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Bytes = std::string;
using Texts = std::map<std::wstring, std::wstring>;
using tqdict::EntryWrite;

// Decodes each chunk under one fixed code page. The output gets one unit per byte, enough for
// single- and double-byte code pages, and is cut to the count converted. An empty chunk skips the
// API call and yields an empty text.
class CodePageDecoder final : public tqdict::ChunkDecoder
{
public:
    explicit CodePageDecoder(UINT codePage) : m_codePage(codePage) {}
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override
    {
        text.assign(length, L'\0');
        int n = length == 0 ? 0
                            : ::MultiByteToWideChar(m_codePage, 0, reinterpret_cast<const char*>(chunk),
                                                    static_cast<int>(length), &text[0], static_cast<int>(length));
        text.resize(static_cast<size_t>(n));
    }

private:
    UINT m_codePage;
};

// Keeps the last text stored under each code, so when a code appears in two sections the later
// text is the one kept.
class TableSink final : public tqdict::TextSink
{
public:
    void Store(const std::wstring& code, const std::wstring& text) override { texts[code] = text; }
    Texts texts;
};

// What the next load reads from these bytes.
Texts ReadBack(const Bytes& file, UINT codePage)
{
    // CutIntoChunks writes the chunked copy into a buffer one byte longer than the file and
    // returns its length; CollectTexts then walks exactly that many bytes.
    std::vector<unsigned char> copy(file.size() + 1);
    size_t n = tqdict::CutIntoChunks(reinterpret_cast<const unsigned char*>(file.data()), file.size(), copy.data());
    CodePageDecoder decoder(codePage);
    TableSink sink;
    tqdict::CollectTexts(copy.data(), n, decoder, sink);
    return sink.texts;
}

std::wstring Decode(const Bytes& bytes, UINT codePage)
{
    std::wstring text;
    CodePageDecoder(codePage).Decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text);
    return text;
}

struct WriteCase
{
    const char* name;
    Bytes file;
    Bytes code;
    Bytes text;
    Bytes expected;   // the whole new file
    UINT codePage = 1252;
};

// gtest prints a case by its name alone, so a failure names the case instead of dumping its bytes.
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class SetTextEntry : public testing::TestWithParam<WriteCase> {};

// Each case gives the exact new bytes, and the next load reads the new text under the code
// and every other text as it read it before.
TEST_P(SetTextEntry, WritesTheTextSoThatTheNextLoadReadsItBack)
{
    const WriteCase& c = GetParam();
    // out starts non-empty so the test can tell that SetTextEntry replaced it whole rather than
    // appending to it.
    Bytes out = "untouched";
    ASSERT_EQ(EntryWrite::Written, tqdict::SetTextEntry(c.file, c.code, c.text, out));
    EXPECT_EQ(c.expected, out);
    // The expected table is what the old file loads as, with only this code's text changed.
    // Comparing it with what the new file loads shows that no other text was lost, altered or
    // swallowed.
    Texts expected = ReadBack(c.file, c.codePage);
    expected[Decode(c.code, c.codePage)] = Decode(c.text, c.codePage);
    EXPECT_EQ(expected, ReadBack(out, c.codePage));
}

const Bytes kMain = "[DICTIONARY_MAINID]\r\nMAINID=9\r\n";
// Another text with a blank line and an indented continuation line: the profile API
// rewrites these as "para one", "indented line".
const Bytes kIndented = "[P]\r\n1=para one\r\n\r\n    indented line\r\n";

// Test names come from each case's name field. Example: in LastSectionWithoutFinalCrLf the old
// text "line one\r\nline two" runs to the end of the file, so it is replaced whole and the result
// ends without CR LF, as the file did. In CodeMatchesOnlyInItsOwnCase "[a]" is not A, so a new
// "[A]" section is appended.
INSTANTIATE_TEST_SUITE_P(
    Files, SetTextEntry,
    testing::Values(
        WriteCase{"OneLineTextInPlace", kMain + "[A]\r\n1=old\r\n[B]\r\n1=b\r\n", "A", "new",
                  kMain + "[A]\r\n1=new\r\n[B]\r\n1=b\r\n"},
        WriteCase{"MultiLineOldTextGoesWhole", kMain + "[A]\r\n1=line one\r\nline two\r\n[B]\r\n1=b\r\n", "A",
                  "replaced", kMain + "[A]\r\n1=replaced\r\n[B]\r\n1=b\r\n"},
        WriteCase{"MultiLineNewText", kMain + "[A]\r\n1=old\r\n[B]\r\n1=b\r\n", "A", "one\r\n  two\r\n\r\nthree",
                  kMain + "[A]\r\n1=one\r\n  two\r\n\r\nthree\r\n[B]\r\n1=b\r\n"},
        WriteCase{"OtherTextsKeepBlankLinesAndIndents", kIndented + "[A]\r\n1=old\r\n", "A", "new",
                  kIndented + "[A]\r\n1=new\r\n"},
        WriteCase{"CodeTwiceTheLaterSectionIsWritten", "[A]\r\n1=first\r\n[A]\r\n1=second\r\n[B]\r\n1=b\r\n", "A",
                  "new", "[A]\r\n1=first\r\n[A]\r\n1=new\r\n[B]\r\n1=b\r\n"},
        WriteCase{"CodeTwiceTheLaterWithoutEntryIsNotTheKeptOne", "[A]\r\n1=first\r\n[A]\r\n2=x\r\n", "A", "new",
                  "[A]\r\n1=new\r\n[A]\r\n2=x\r\n"},
        WriteCase{"LastOfTwoEntriesInASection", "[A]\r\n1=first]\r\n1=second\r\n", "A", "new",
                  "[A]\r\n1=first]\r\n1=new\r\n"},
        WriteCase{"CodeMatchesOnlyInItsOwnCase", "[a]\r\n1=lower\r\n", "A", "upper",
                  "[a]\r\n1=lower\r\n[A]\r\n1=upper\r\n"},
        WriteCase{"MissingSectionIsAppended", kMain + "[B]\r\n1=b\r\n", "NEW", "text",
                  kMain + "[B]\r\n1=b\r\n[NEW]\r\n1=text\r\n"},
        WriteCase{"MissingSectionAfterALastLineWithoutCrLf", "[B]\r\n1=b", "NEW", "text",
                  "[B]\r\n1=b\r\n[NEW]\r\n1=text\r\n"},
        WriteCase{"MissingSectionInAnEmptyFile", "", "NEW", "text", "[NEW]\r\n1=text\r\n"},
        WriteCase{"MissingEntryUnderAnEmptySection", "[A]\r\n[B]\r\n1=b\r\n", "A", "new",
                  "[A]\r\n1=new\r\n[B]\r\n1=b\r\n"},
        WriteCase{"MissingEntryUnderALastHeaderWithoutCrLf", "[B]\r\n1=b\r\n[A]", "A", "new",
                  "[B]\r\n1=b\r\n[A]\r\n1=new\r\n"},
        WriteCase{"MissingEntryInABodyOfOtherLines", "[A]\r\n2=two\r\n[B]\r\n1=b\r\n", "A", "new",
                  "[A]\r\n2=two\r\n[B]\r\n1=b\r\n[A]\r\n1=new\r\n"},
        WriteCase{"MissingEntryAndATextEndingInBracketGoesUnderTheHeader", "[A]\r\n2=two\r\n", "A", "new]",
                  "[A]\r\n1=new]\r\n2=two\r\n"},
        WriteCase{"LastSectionWithoutFinalCrLf", kMain + "[A]\r\n1=line one\r\nline two", "A", "new",
                  kMain + "[A]\r\n1=new"},
        WriteCase{"LastSectionWithTrailingBlankLines", "[A]\r\n1=old\r\n\r\n\r\n", "A", "new",
                  "[A]\r\n1=new\r\n\r\n\r\n"},
        WriteCase{"EntryWithSpacesAroundItsName", "[A]\r\n  1 = old  \r\n[B]\r\n1=b\r\n", "A", "new",
                  "[A]\r\n1=new  \r\n[B]\r\n1=b\r\n"},
        // The old text ends with ']' and other lines of its section follow: a new text
        // without ']' in its place would take them in, so the old entry goes and the section
        // is written anew at the end.
        WriteCase{"OldTextEndingInBracketBeforeMoreLines", "[A]\r\n1=old]\r\n2=two\r\n[B]\r\n1=b\r\n", "A", "new",
                  "[A]\r\n2=two\r\n[B]\r\n1=b\r\n[A]\r\n1=new\r\n"},
        WriteCase{"NewTextEndingInBracketStaysInPlace", "[A]\r\n1=old]\r\n2=two\r\n", "A", "[new]",
                  "[A]\r\n1=[new]\r\n2=two\r\n"},
        WriteCase{"EmptyText", "[A]\r\n1=old\r\n", "A", "", "[A]\r\n1=\r\n"},
        WriteCase{"TextEqualToItsCode", "[A]\r\n1=old\r\n", "A", "A", "[A]\r\n1=A\r\n"},
        // Code page 936: 0x81 0x5D is one character whose trail byte is ']', so the cutter
        // ends a line after it.
        WriteCase{"Cp936OldTextWhoseTrailByteIsBracket", "[A]\r\n1=x\x81\x5D\r\nmore\r\n[B]\r\n1=b\r\n"s, "A",
                  "\xD6\xD0", "[A]\r\nmore\r\n[B]\r\n1=b\r\n[A]\r\n1=\xD6\xD0\r\n"s, 936},
        WriteCase{"Cp936NewTextWhoseTrailByteIsBracket", "[A]\r\n1=old\r\n[B]\r\n1=b\r\n", "A", "x\x81\x5D",
                  "[A]\r\n1=x\x81\x5D\r\n[B]\r\n1=b\r\n", 936},
        WriteCase{"Cp936CodeWhoseTrailByteIsBracket", "[\x81\x5D]\r\n1=old\r\n"s, "\x81\x5D", "new",
                  "[\x81\x5D]\r\n1=new\r\n"s, 936},
        // An empty chunk (here a NUL) ends the section: the "1=" after it belongs to none.
        WriteCase{"EntryAfterAnEmptyChunkIsNoPartOfTheSection", "[A]\r\n\0001=orphan\r\n"s, "A", "new",
                  "[A]\r\n\0001=orphan\r\n[A]\r\n1=new\r\n"s}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// A write the writer must refuse, with the result it must return.
struct RefusedCase
{
    const char* name;
    Bytes file;
    Bytes code;
    Bytes text;
    EntryWrite result;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class SetTextEntryRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(SetTextEntryRefuses, WhatCouldNotBeReadBackAndLeavesTheOutputAlone)
{
    const RefusedCase& c = GetParam();
    Bytes out = "untouched";
    // Besides the right refusal code, out must stay exactly as it was, so a caller never sees a
    // partial file.
    EXPECT_EQ(c.result, tqdict::SetTextEntry(c.file, c.code, c.text, out));
    EXPECT_EQ("untouched", out);
}

const Bytes kFile = "[A]\r\n1=a\r\n";

// The cases refuse codes that are empty, hold CR, LF or NUL, or name the main id section in any
// case. Texts are refused when they begin or end with white space, hold NUL, or have a line
// starting with '[' or ending in ']', a 936 trail byte 0x5D included. A file starting with FF FE
// is refused.
INSTANTIATE_TEST_SUITE_P(
    Input, SetTextEntryRefuses,
    testing::Values(RefusedCase{"EmptyCode", kFile, "", "x", EntryWrite::CodeRefused},
                    RefusedCase{"CodeWithLineBreak", kFile, "A\r\nB", "x", EntryWrite::CodeRefused},
                    RefusedCase{"CodeWithLoneLf", kFile, "A\nB", "x", EntryWrite::CodeRefused},
                    RefusedCase{"CodeWithNul", kFile, "A\0B"s, "x", EntryWrite::CodeRefused},
                    RefusedCase{"MainIdSection", kFile, "dictionary_MainId", "x", EntryWrite::CodeRefused},
                    RefusedCase{"LeadingSpace", kFile, "A", " x", EntryWrite::TextRefused},
                    RefusedCase{"TrailingTab", kFile, "A", "x\t", EntryWrite::TextRefused},
                    RefusedCase{"TrailingLineBreak", kFile, "A", "x\r\n", EntryWrite::TextRefused},
                    RefusedCase{"LineBeginningWithBracket", kFile, "A", "x\r\n[B]\r\n1=y", EntryWrite::TextRefused},
                    RefusedCase{"LineEndingWithBracket", kFile, "A", "x]\r\ny", EntryWrite::TextRefused},
                    RefusedCase{"Cp936TrailByteBracketBeforeLineBreak", kFile, "A", "x\x81\x5D\r\ny",
                                EntryWrite::TextRefused},
                    RefusedCase{"TextWithNul", kFile, "A", "x\0y"s, EntryWrite::TextRefused},
                    RefusedCase{"Utf16File", "\xFF\xFE[\0A\0]\0"s, "A", "x", EntryWrite::FileRefused}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Only white space at either end is refused, the ideographic space included. Inner spaces, an
// empty text and an inner CR LF all pass.
TEST(TextReadsBack, RefusesWhiteSpaceThatTheReaderTrims)
{
    EXPECT_TRUE(tqdict::TextReadsBack(L"a b"));
    EXPECT_TRUE(tqdict::TextReadsBack(L""));
    EXPECT_TRUE(tqdict::TextReadsBack(L"one\r\ntwo"));
    EXPECT_FALSE(tqdict::TextReadsBack(L" a"));
    EXPECT_FALSE(tqdict::TextReadsBack(L"a\r\n"));
    EXPECT_FALSE(tqdict::TextReadsBack(L"\u3000a"));   // ideographic space
}

// Files made of the lines that language files hold (headers twice, multi-line texts, lines
// ending in ']', blank and indented lines, comments, NULs, no final CR LF), and texts of
// every storable shape: whatever is written, the next load reads the text under its code
// and every other text as before.
TEST(SetTextEntryGenerated, EveryWriteReadsBackAndKeepsTheOtherTexts)
{
    // A fresh seed each run, printed and repeated in each failure message, so a failing round can
    // be replayed by fixing the seed.
    unsigned seed = std::random_device{}();
    std::printf("SetTextEntryGenerated seed %u\n", seed);
    std::mt19937 random(seed);
    // The pool includes a NUL line, a comment, lines ending in ']', blank and indented lines, a
    // lowercase and an empty header, and the main id header, so that generated files hit the
    // parser's edge cases.
    const std::vector<Bytes> lines = {"[A]", "[B]", "[C]", "[a]", "[DICTIONARY_MAINID]", "[]", "[A] ",
                                      "1=one", "1 = spaced ", "1=ends]", "1=", "2=two", "2=two]", "more",
                                      "  indented", "", ";1=comment", "x]", "[", "\0"s, "1=[x]", "1=a=b"};
    const std::vector<Bytes> codes = {"A", "B", "C", "D", "a", "A]"};
    const std::vector<Bytes> pieces = {"t", "new", "x y", "]", "[", "=", ";", "\r\n", "\r\n  ", "\r\n\r\n", "1=z"};
    auto pick = [&random](const std::vector<Bytes>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    int written = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes file;
        // Each file has 0 to 10 lines joined by CR LF. The last line gets one only half the time,
        // so files without a final CR LF also occur.
        int count = std::uniform_int_distribution<int>(0, 10)(random);
        for (int i = 0; i < count; ++i)
            file += pick(lines) + (i + 1 < count || random() % 2 ? "\r\n" : "");
        Bytes text;
        // Texts of 0 to 4 pieces. Many come out unstorable, for example a leading "\r\n" or a ']'
        // before a line break, and SetTextEntry refuses them.
        int parts = std::uniform_int_distribution<int>(0, 4)(random);
        for (int i = 0; i < parts; ++i)
            text += pick(pieces);
        Bytes code = pick(codes);
        Bytes out;
        // Refused writes are skipped; only files that were written are read back and compared.
        if (tqdict::SetTextEntry(file, code, text, out) != EntryWrite::Written)
            continue;
        ++written;
        Texts expected = ReadBack(file, 1252);
        expected[Decode(code, 1252)] = Decode(text, 1252);
        ASSERT_EQ(expected, ReadBack(out, 1252)) << "seed " << seed << " round " << round;
    }
    // At least 1001 of the 3000 rounds must produce a write, or the read-back check covered too
    // little.
    EXPECT_GT(written, 1000) << "too few texts were storable to test anything";
}

}  // namespace
