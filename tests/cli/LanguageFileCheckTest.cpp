// SPDX-License-Identifier: MIT
// The language-file check on byte strings: each problem is found at its line, a clean file
// gives nothing. Code pages are the platform's own (PlatformCodePages).
#include "LanguageFileCheck.h"
#include "PlatformCodePages.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <string>
#include <utility>
#include <vector>

using dictcheck::Finding;
using dictcheck::Problem;

namespace {

using Expected = std::set<std::pair<Problem, unsigned>>;

// Reduces findings to a set of (problem, line) pairs, so the tables ignore order, messages and
// codes; two findings of one problem at the same line count as one.
Expected Found(const std::vector<Finding>& findings)
{
    Expected found;
    for (const Finding& f : findings)
        found.insert({f.problem, f.line});
    return found;
}

// One line per finding, "file:line: problem: [code] message", or "(nothing)" when there are none,
// so a failure never prints an empty list.
std::string Describe(const std::vector<Finding>& findings)
{
    std::string text;
    for (const Finding& f : findings)
        text += f.file + ":" + std::to_string(f.line) + ": " + dictcheck::ProblemName(f.problem) +
                ": [" + f.code + "] " + f.message + "\n";
    return text.empty() ? "(nothing)\n" : text;
}

// Built once, on first use, and shared by every test in this file.
const cli::PlatformCodePages& CodePages()
{
    static const cli::PlatformCodePages codePages;
    return codePages;
}

#define HEAD_1033 "[DICTIONARY_MAINID]\r\nMAINID=1033\r\n"
#define HEAD_2052 "[DICTIONARY_MAINID]\r\nMAINID=2052\r\n"
#define HEAD_1031 "[DICTIONARY_MAINID]\r\nMAINID=1031\r\n"

// One file-check case: its test name, the file's bytes, and the (problem, line) pairs it must
// give, no more and no fewer.
struct FileCase
{
    const char* name;
    std::string bytes;
    Expected expected;
};

// Strings with embedded NUL bytes need their length.
template <std::size_t N>
std::string Bytes(const char (&text)[N])
{
    // N counts the terminating NUL of the literal, so N - 1 keeps every embedded NUL and drops
    // only the last one; a plain const char* would stop at the first NUL.
    return std::string(text, N - 1);
}

const FileCase kFileCases[] = {
    {"CleanFileGivesNothing",
     HEAD_1033 "; a comment\r\n[MSG_A]\r\n1=Hello %s\r\n[MSG_B]\r\n 1 =  two\r\nlines \r\n[MSG_C]\r\n1=Caf\xE9\r\n",
     {}},
    {"CleanDoubleByteFileGivesNothing",
     HEAD_2052 "[MSG_A]\r\n1=\xD6\xD0\xCE\xC4\r\n[MSG_B]\r\n1=\xC4\xE3\xBA\xC3 %d\r\n", {}},
    {"CrLfAtStartAndNoFinalLineEndAreClean", "\r\n" HEAD_1033 "[MSG_A]\r\n1=x", {}},
    {"OneBareLineFeedIsFoundAtItsLine",
     HEAD_1033 "[MSG_A]\r\n1=a\r\n[MSG_B]\n1=b\r\n",
     // The header is not cut from the line below, so its code swallows that line.
     {{Problem::BareLineFeed, 5}, {Problem::NoTextEntry, 5}}},
    {"WholeFileWithBareLineFeedsIsOneFinding",
     "[DICTIONARY_MAINID]\nMAINID=1033\n[MSG_A]\n1=a\n",
     {{Problem::BareLineFeed, 1}, {Problem::NoTextEntry, 1}}},
    {"FileWithoutMainIdSection", "[MSG_A]\r\n1=a\r\n", {{Problem::MissingMainId, 0}}},
    {"MainIdSectionWithoutEntry", "[DICTIONARY_MAINID]\r\nID=5\r\n[MSG_A]\r\n1=a\r\n",
     {{Problem::MissingMainId, 1}}},
    {"MainIdSectionFoundInAnyCase", "[dictionary_mainid]\r\nmainid = 1033\r\n[MSG_A]\r\n1=a\r\n", {}},
    {"MainIdThatIsNoNumber", "[DICTIONARY_MAINID]\r\nMAINID=20x52\r\n[MSG_A]\r\n1=a\r\n",
     {{Problem::BadMainId, 2}}},
    // Read as 0 (the total wraps), which is no language.
    {"MainIdAbove32Bits", "[DICTIONARY_MAINID]\r\nMAINID=4294967296\r\n[MSG_A]\r\n1=a\r\n",
     {{Problem::BadMainId, 2}, {Problem::UnknownCodePage, 2}}},
    {"MainIdGivenTwice", HEAD_1033 "MAINID=2052\r\n[MSG_A]\r\n1=a\r\n", {{Problem::DuplicateMainId, 3}}},
    {"MainIdSectionGivenTwice", HEAD_1033 "[MSG_A]\r\n1=a\r\n[DICTIONARY_MAINID]\r\nMAINID=2052\r\n",
     {{Problem::DuplicateMainId, 5}, {Problem::DuplicateMainId, 6}}},
    {"SectionWithoutTextEntry", HEAD_1033 "[MSG_A]\r\ntext=a\r\n[MSG_B]\r\n1=b\r\n",
     {{Problem::NoTextEntry, 3}}},
    {"HeaderAtEndOfFileHasNoText", HEAD_1033 "[MSG_A]\r\n1=a\r\n[MSG_B]\r\n", {{Problem::NoTextEntry, 5}}},
    {"CommentLineSwallowsTheEntryBelowIt", HEAD_1033 "[MSG_A]\r\n; note\r\n1=a\r\n[MSG_B]\r\n1=b\r\n",
     {{Problem::NoTextEntry, 3}}},
    {"SpaceAfterHeaderBracket", HEAD_1033 "[MSG_A] \r\n1=a\r\n[MSG_B]\r\n1=b\r\n",
     {{Problem::TextAfterHeader, 3}, {Problem::NoTextEntry, 3}}},
    {"HeaderWithoutClosingBracket", HEAD_1033 "[MSG_A]\r\n1=a\r\n[MSG_B\r\n1=b\r\n",
     {{Problem::TextAfterHeader, 5}, {Problem::NoTextEntry, 5}}},
    {"TextLineBeginningWithBracketStartsASection", HEAD_1033 "[MSG_A]\r\n1=a\r\n[b]\r\n",
     {{Problem::NoTextEntry, 5}}},
    {"TextLineEndingWithBracketDropsTheLinesBelow",
     HEAD_1033 "[MSG_A]\r\n1=See [Help]\r\nfor more\r\n \r\n[MSG_B]\r\n1=b]\r\n2=x\r\n",
     // Dropped with or without '=': "2=x" is no text entry either.
     {{Problem::IgnoredLine, 5}, {Problem::IgnoredLine, 9}}},
    {"CodeGivenTwice", HEAD_1033 "[MSG_A]\r\n1=a\r\n[MSG_B]\r\n1=b\r\n[MSG_A]\r\n1=c\r\n",
     {{Problem::DuplicateCode, 7}}},
    {"CodesDifferingInCaseAreTwoCodes", HEAD_1033 "[MSG_A]\r\n1=a\r\n[msg_a]\r\n1=b\r\n", {}},
    {"ByteUndefinedInSingleByteCodePage", HEAD_1033 "[MSG_A]\r\n1=a\x81z\r\n",
     {{Problem::CodePageCannotHold, 4}}},
    {"BrokenDoubleByteSequence", HEAD_2052 "[MSG_A]\r\n1=ok\r\n[MSG_B]\r\n1=\xD6\xD0\xCE\r\n",
     {{Problem::CodePageCannotHold, 6}}},
    {"Utf8TextInAWesternFile", HEAD_1033 "[MSG_A]\r\n1=Gr\xC3\xBC\xC3\x9F" "e\r\n[MSG_B]\r\n1=plain\r\n",
     {{Problem::Utf8Text, 4}}},
    {"Utf8TextInAChineseFile", HEAD_2052 "[MSG_A]\r\n1=\xE4\xB8\xAD\xE6\x96\x87\r\n",
     {{Problem::Utf8Text, 4}}},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF" HEAD_1033 "[MSG_A]\r\n1=a\r\n", {{Problem::Utf8Text, 1}}},
    {"MainIdThatIsNoLanguageGetsANoteOnly", "[DICTIONARY_MAINID]\r\nMAINID=70000\r\n[MSG_A]\r\n1=\x81\r\n",
     {{Problem::UnknownCodePage, 2}}},
    {"NeutralMainIdIsNoLanguage", "[DICTIONARY_MAINID]\r\nMAINID=0\r\n[MSG_A]\r\n1=a\r\n",
     {{Problem::UnknownCodePage, 2}}},
    {"Utf16FileIsReportedAlone", Bytes("\xFF\xFE[\0D\0]\0\r\0\n\0"), {{Problem::Utf16File, 1}}},
    // The text is "a"; what follows the NUL is a chunk of its own, which no entry takes.
    {"NulByteEndsAChunkAsInTheReader", Bytes(HEAD_1033 "[MSG_A]\r\n1=a\0b\r\n"),
     {{Problem::IgnoredLine, 4}}},

    // Lines that the dictionary takes into a text, or drops, while they look like something
    // else to a translator.
    {"NoteLineBelowATextJoinsIt",
     HEAD_1033 "[BTN_OK]\r\n1=OK\r\n; keep short, the button is narrow\r\n[BTN_NO]\r\n1=No\r\n",
     {{Problem::CommentInText, 5}}},
    {"SeparatorLinesBelowATextJoinIt",
     HEAD_1033 "[BTN_OK]\r\n1=OK\r\n------------\r\n;\r\n[BTN_NO]\r\n1=No\r\n",
     {{Problem::CommentInText, 5}, {Problem::CommentInText, 6}}},
    {"OriginalKeptAboveItsTranslation", HEAD_2052 "[BTN_OK]\r\n1=OK\r\n1=\xC8\xB7\xB6\xA8\r\n",
     {{Problem::EntryInText, 5}}},
    {"IndentedHeaderIsNoHeader",
     HEAD_1033 "[BTN_OK]\r\n1=OK\r\n  [BTN_CANCEL]\r\n1=Cancel\r\n",
     {{Problem::IndentedHeader, 5}, {Problem::DuplicateEntry, 6}}},
    {"EntryBelowALineEndingWithABracketIsDropped", HEAD_1033 "[A]\r\n1=See [Help]\r\n2=more\r\n1x=y\r\n",
     {{Problem::IgnoredLine, 5}, {Problem::IgnoredLine, 6}}},
    {"SecondTextEntryBelowABracketLineReplacesTheFirst", HEAD_1033 "[A]\r\n1=See [Help]\r\n1=Other\r\n",
     {{Problem::DuplicateEntry, 5}}},
    {"TextsHoldingSeparatorsInsideAreClean",
     HEAD_1033 "[A]\r\n1=a; b\r\nx = y -- z\r\n10=ten\r\n  1 = with --all\r\n# users=%lu\r\n  ---\r\n[B]\r\n1=--\r\n",
     {}},

    // What the dictionary reads without fault is no problem.
    {"MainIdWithANoteAfterIt",
     "[DICTIONARY_MAINID]\r\nMAINID=1033 ; English (United States)\r\n[A]\r\n1=a\r\n", {}},
    {"MainIdInQuotes", "[DICTIONARY_MAINID]\r\nMAINID=\"1033\"\r\n[A]\r\n1=a\r\n", {{Problem::BadMainId, 2}}},
    {"OnlyTheFirstMainIdSectionIsRead",
     "[DICTIONARY_MAINID]\r\n[A]\r\n1=a\r\n[DICTIONARY_MAINID]\r\nMAINID=1033\r\n",
     {{Problem::MissingMainId, 1}, {Problem::DuplicateMainId, 4}, {Problem::DuplicateMainId, 5}}},
    {"IdeographicSpaceBeforeTheEqualsSign", HEAD_2052 "[A]\r\n1\xA1\xA1=\xC4\xE3\xBA\xC3\r\n", {}},
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class LanguageFileCheck : public testing::TestWithParam<FileCase>
{};

TEST_P(LanguageFileCheck, FindsExactlyTheExpectedProblems)
{
    const FileCase& c = GetParam();
    // Every case is checked under the same name, and each finding must carry that name.
    const auto findings = dictcheck::CheckLanguageFile("f.ini", c.bytes, CodePages());
    EXPECT_EQ(Found(findings), c.expected) << Describe(findings);
    for (const Finding& f : findings)
        EXPECT_EQ(f.file, "f.ini");
}

// The generator names each instance after its case, so a failure names the file case; gtest needs
// these names unique and made of letters, digits and underscores, as all of them are.
INSTANTIATE_TEST_SUITE_P(Table, LanguageFileCheck, testing::ValuesIn(kFileCases),
                         [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(LanguageFileCheckDetails, NamesTheCodeAndCountsBareLineFeeds)
{
    // The three lines of this file end in LF alone, and the single bare line-feed finding gives
    // their count in its message.
    const auto lf = dictcheck::CheckLanguageFile("f.ini", "[DICTIONARY_MAINID]\nMAINID=1033\n[X]\n", CodePages());
    ASSERT_FALSE(lf.empty());
    EXPECT_NE(lf[0].message.find("3 lines"), std::string::npos) << lf[0].message;

    // The main id 2052 gives code page 936, as the assertion shows; the section has "x=1" but no
    // text entry, so it gives one finding, and that finding names the code by its raw file bytes,
    // not converted.
    const auto missing = dictcheck::CheckLanguageFile("f.ini", HEAD_2052 "[\xD6\xD0]\r\nx=1\r\n", CodePages());
    ASSERT_EQ(missing.size(), 1u) << Describe(missing);
    EXPECT_EQ(missing[0].code, "\xD6\xD0");
    EXPECT_EQ(missing[0].codePage, 936u);
}

TEST(LanguageFileCheckDetails, UnknownCodePageIsANoteNotAProblem)
{
    // IsProblem divides findings into problems and notes: an unknown code page is only a note.
    EXPECT_FALSE(dictcheck::IsProblem(Problem::UnknownCodePage));
    EXPECT_TRUE(dictcheck::IsProblem(Problem::CodePageCannotHold));
}

// Folders: the comparisons between files.
std::vector<dictcheck::LanguageFile> Folder(std::initializer_list<std::pair<const char*, std::string>> files)
{
    // Keeps the files in the order given, so the folder tests can check that findings come out in
    // file-name order.
    std::vector<dictcheck::LanguageFile> folder;
    for (const auto& [name, bytes] : files)
        folder.push_back({name, bytes});
    return folder;
}

// Folder findings also keep the file and the code, since a comparison reports at one file what
// another file holds.
std::set<std::tuple<std::string, Problem, unsigned, std::string>> FoundInFolder(const std::vector<Finding>& findings)
{
    std::set<std::tuple<std::string, Problem, unsigned, std::string>> found;
    for (const Finding& f : findings)
        found.insert({f.file, f.problem, f.line, f.code});
    return found;
}

TEST(LanguageFolderCheck, CleanFolderGivesNothing)
{
    // The sections come in different orders, "%d ... %s" matches in both files, "100%%" is the
    // same, and "100% done" against "100% fertig" is prose, not a directive.
    const auto findings = dictcheck::CheckLanguageFolder(
        Folder({{"en.ini", HEAD_1033 "[A]\r\n1=%d files in %s\r\n[B]\r\n1=100%%\r\n[C]\r\n1=100% done\r\n"},
                {"zh.ini", HEAD_2052 "[B]\r\n1=100%%\r\n[A]\r\n1=%d \xD6\xD0 %s\r\n[C]\r\n1=100% fertig\r\n"}}),
        CodePages());
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(LanguageFolderCheck, CodeMissingInOneLanguageIsReportedThere)
{
    const auto findings = dictcheck::CheckLanguageFolder(
        Folder({{"zh.ini", HEAD_2052 "[A]\r\n1=a\r\n[C]\r\n1=c\r\n"},
                {"en.ini", HEAD_1033 "[A]\r\n1=a\r\n[B]\r\n1=b\r\n"}}),
        CodePages());
    using T = std::tuple<std::string, Problem, unsigned, std::string>;
    EXPECT_EQ(FoundInFolder(findings), (std::set<T>{{"zh.ini", Problem::MissingCode, 0, "B"},
                                                    {"en.ini", Problem::MissingCode, 0, "C"}}))
        << Describe(findings);
    // Sorted by file name, and the message says where the code is.
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].file, "en.ini");
    EXPECT_NE(findings[0].message.find("zh.ini:5"), std::string::npos) << findings[0].message;
}

TEST(LanguageFolderCheck, DifferingFormatDirectivesAreReportedAtTheTranslation)
{
    // Each pair of texts differs: directives swapped, one directive added, and %ld against %d.
    const auto findings = dictcheck::CheckLanguageFolder(
        Folder({{"en.ini", HEAD_1033 "[A]\r\n1=%d files in %s\r\n[B]\r\n1=%s\r\n[C]\r\n1=%ld\r\n"},
                {"zh.ini", HEAD_2052 "[A]\r\n1=%s \xD6\xD0 %d\r\n[B]\r\n1=%s %s\r\n[C]\r\n1=%d\r\n"}}),
        CodePages());
    using T = std::tuple<std::string, Problem, unsigned, std::string>;
    // The mismatch is reported at zh.ini, at the line of each text entry: 4 for A, 6 for B, 8 for
    // C.
    EXPECT_EQ(FoundInFolder(findings), (std::set<T>{{"zh.ini", Problem::FormatMismatch, 4, "A"},
                                                    {"zh.ini", Problem::FormatMismatch, 6, "B"},
                                                    {"zh.ini", Problem::FormatMismatch, 8, "C"}}))
        << Describe(findings);
    EXPECT_NE(findings[0].message.find("\"%s %d\""), std::string::npos) << findings[0].message;
    // The message quotes the translation's directives and points to the original's text at
    // en.ini:4.
    EXPECT_NE(findings[0].message.find("en.ini:4"), std::string::npos) << findings[0].message;
}

// Small folders, each showing one way a check across files went wrong before.
struct FolderCase
{
    // One folder case: its name, its files in the order given, and the expected (file, problem,
    // line, code) findings.
    const char* name;
    std::vector<dictcheck::LanguageFile> files;
    std::set<std::tuple<std::string, Problem, unsigned, std::string>> expected;
};

const FolderCase kFolderCases[] = {
    {"NumberedDirectivesAreUnsupportedByTheFormatter",
     {{"de.ini", HEAD_1031 "[A]\r\n1=%1$s hat %2$d Dateien\r\n"}, {"en.ini", HEAD_1033 "[A]\r\n1=%s has %d files\r\n"}},
     {{"de.ini", Problem::FormatUnsupported, 4, "A"}}},
    {"NumberedDirectivesInTheFirstFileToo",
     {{"a.ini", HEAD_1033 "[A]\r\n1=%2$s %1$s\r\n"}, {"b.ini", HEAD_2052 "[A]\r\n1=%s %s\r\n"}},
     {{"a.ini", Problem::FormatUnsupported, 4, "A"}}},
    {"PercentSignBeforeAWordIsText",
     {{"de.ini", HEAD_1031 "[A]\r\n1=100% fertig\r\n[B]\r\n1=50% der Dateien\r\n"},
      {"en.ini", HEAD_1033 "[A]\r\n1=100% done\r\n[B]\r\n1=50% of files\r\n"}},
     {}},
    {"CodeWithoutATextIsNotPresentInTheOtherFile",
     {{"a.ini", HEAD_1033 "[A]\r\n1=a\r\n[B]\r\n\r\n"}, {"b.ini", HEAD_2052 "[A]\r\n1=a\r\n"}},
     {{"a.ini", Problem::NoTextEntry, 5, "B"}}},
    {"LaterSectionWithoutTextKeepsTheEarlierText",
     {{"a.ini", HEAD_1033 "[A]\r\n1=%d\r\n[A]\r\n2=x\r\n"}, {"b.ini", HEAD_2052 "[A]\r\n1=%s\r\n"}},
     {{"a.ini", Problem::NoTextEntry, 5, "A"}, {"a.ini", Problem::DuplicateCode, 5, "A"},
      {"b.ini", Problem::FormatMismatch, 4, "A"}}},
};

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class LanguageFolderTable : public testing::TestWithParam<FolderCase>
{};

TEST_P(LanguageFolderTable, FindsExactlyTheExpectedProblems)
{
    const FolderCase& c = GetParam();
    // The folder check runs the per-file checks too, so file problems such as NoTextEntry appear
    // among the expected findings.
    const auto findings = dictcheck::CheckLanguageFolder(c.files, CodePages());
    EXPECT_EQ(FoundInFolder(findings), c.expected) << Describe(findings);
}

// Each instance takes its case's name, as for the file table.
INSTANTIATE_TEST_SUITE_P(Table, LanguageFolderTable, testing::ValuesIn(kFolderCases),
                         [](const testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST(LanguageFileCheckDetails, MessagesSayWhatTheTranslatorSees)
{
    // A comment at the top of a section takes the text entry below it.
    const auto swallowed =
        dictcheck::CheckLanguageFile("f.ini", HEAD_1033 "[A]\r\n; note\r\n1=a\r\n", CodePages());
    ASSERT_EQ(swallowed.size(), 1u) << Describe(swallowed);
    EXPECT_NE(swallowed[0].message.find("comment at line 4"), std::string::npos) << swallowed[0].message;
    EXPECT_NE(swallowed[0].message.find("entry at line 5"), std::string::npos) << swallowed[0].message;

    // No ']' to see: the second byte of a double-byte character is taken for one.
    const auto trail = dictcheck::CheckLanguageFile("f.ini", HEAD_2052 "[A]\r\n1=\xB5\x5D\r\nmore\r\n", CodePages());
    ASSERT_EQ(trail.size(), 1u) << Describe(trail);
    EXPECT_EQ(trail[0].problem, Problem::IgnoredLine);
    // The message names the two bytes and the code page, and gives the character as a U+ code
    // point.
    EXPECT_NE(trail[0].message.find("bytes B5 5D in code page 936"), std::string::npos) << trail[0].message;
    EXPECT_NE(trail[0].message.find("U+"), std::string::npos) << trail[0].message;
    // A real ']' gets no such note.
    const auto real = dictcheck::CheckLanguageFile("f.ini", HEAD_2052 "[A]\r\n1=[x]\r\nmore\r\n", CodePages());
    // A real closing bracket also drops "more", but the message has no code point note.
    ASSERT_EQ(real.size(), 1u) << Describe(real);
    EXPECT_EQ(real[0].message.find("U+"), std::string::npos) << real[0].message;
}

TEST(LanguageFolderCheck, SharedMainIdIsReportedAtTheSecondFile)
{
    const auto findings = dictcheck::CheckLanguageFolder(
        Folder({{"b.ini", HEAD_1033 "[A]\r\n1=a\r\n"}, {"a.ini", HEAD_1033 "[A]\r\n1=a\r\n"},
                {"c.ini", "[A]\r\n1=a\r\n"}, {"d.ini", "[A]\r\n1=a\r\n"}}),
        CodePages());
    using T = std::tuple<std::string, Problem, unsigned, std::string>;
    EXPECT_EQ(FoundInFolder(findings), (std::set<T>{{"b.ini", Problem::DuplicateMainId, 2, ""},
                                                    {"c.ini", Problem::MissingMainId, 0, ""},
                                                    {"d.ini", Problem::MissingMainId, 0, ""},
                                                    {"d.ini", Problem::DuplicateMainId, 0, ""}}))
        << Describe(findings);
}

TEST(LanguageFolderCheck, UnreadableFileIsNotComparedWithTheOthers)
{
    // A file with bare LF holds no usable text: reporting each of its codes as missing would
    // bury the one finding that matters.
    const auto findings = dictcheck::CheckLanguageFolder(
        Folder({{"en.ini", HEAD_1033 "[A]\r\n1=a\r\n[B]\r\n1=b\r\n"},
                {"zh.ini", "[DICTIONARY_MAINID]\nMAINID=2052\n[A]\n1=a\n"}}),
        CodePages());
    using T = std::tuple<std::string, Problem, unsigned, std::string>;
    // Without a CRLF the whole file is one line, so its only code is everything after the first
    // '['; en.ini's B is not reported as missing in zh.ini, nor zh.ini's codes in en.ini.
    EXPECT_EQ(FoundInFolder(findings),
              (std::set<T>{{"zh.ini", Problem::BareLineFeed, 1, ""},
                           {"zh.ini", Problem::NoTextEntry, 1, "DICTIONARY_MAINID]\nMAINID=2052\n[A]\n1=a\n"}}))
        << Describe(findings);
}

}  // namespace
