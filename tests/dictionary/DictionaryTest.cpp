// SPDX-License-Identifier: MIT
// CTQDictionary built from single language files written byte by byte: what it loads,
// how lookups walk the files, and Add.
#include "DictionaryTestSupport.h"

#include "LanguageFileParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <iterator>

namespace {

using namespace std::string_literals;

// Main id 2052 and two texts. MSG_WELCOME spans two lines, joined by CRLF, and "1 = Close " loses
// the spaces around its key and value.
const std::string kWorkedExample =
    "[DICTIONARY_MAINID]\r\n"
    "MAINID=2052\r\n"
    "[MSG_WELCOME]\r\n"
    "1=Welcome\r\n"
    "to the program\r\n"
    "[BTN_CLOSE]\r\n"
    "1 = Close \r\n";

// Returns the file's bytes, or "<missing>" when the file cannot be opened, as for a directory or a
// deleted file. The read is shared, so the file can be read while another handle has it open.
std::string ReadBytes(const CString& path)
{
    HANDLE h = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string bytes(::GetFileSize(h, nullptr), '\0');
    DWORD read = 0;
    if (!bytes.empty())
        ::ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(h);
    // Trims to the bytes actually read, so a short read leaves no trailing zeros.
    bytes.resize(read);
    return bytes;
}

class DictionaryFile : public testing::Test
{
protected:
    // Returns the full path, which single-file loads and comparisons with GetDicFileName use.
    CString Write(const wchar_t* name, const std::string& bytes)
    {
        folder.WriteBytes(name, bytes.data(), bytes.size());
        return folder.File(name);
    }
    TempFolder folder;
};

TEST_F(DictionaryFile, WorkedExampleGivesMainId2052AndExactlyTwoTexts)
{
    CString path = Write(L"example.ini", kWorkedExample);
    BoxAnswers boxes;
    // The second argument 1 loads one file rather than a folder. Such a load records the path but
    // no folder, and verifies as -3.
    DictionaryProbe dictionary(path, 1);
    EXPECT_TRUE(boxes.Finish().empty());

    EXPECT_EQ(std::vector<unsigned long>{2052}, dictionary.MainIds());
    EXPECT_EQ((TextTable{{L"MSG_WELCOME", L"Welcome\r\nto the program"}, {L"BTN_CLOSE", L"Close"}}),
              dictionary.Texts(2052));
    EXPECT_EQ(path, dictionary.GetDicFileName(2052));
    EXPECT_TRUE(dictionary.Folder().IsEmpty());
    EXPECT_EQ(-3, dictionary.VerifyDictionary());

    EXPECT_STREQ(L"Close", dictionary.Translate(L"BTN_CLOSE", 2052, 0));
    // With the last argument 1, a main id no file has (7) still finds Close by searching every
    // record.
    EXPECT_STREQ(L"Close", dictionary.Translate(L"BTN_CLOSE", 7, 1));
    EXPECT_STREQ(L"btn_close", dictionary.Translate(L"btn_close", 2052, 0)) << "codes keep their case";
    // With 0 and an unknown main id the code itself comes back.
    EXPECT_STREQ(L"BTN_CLOSE", dictionary.Translate(L"BTN_CLOSE", 7, 0)) << "no file has main id 7";
    EXPECT_STREQ(L"", dictionary.GetDicFileName(7));
}

// GetOneSection walks a cut copy one section per call, leaving untouched what it did not
// find.
TEST_F(DictionaryFile, GetOneSectionReadsOneSectionPerCall)
{
    CString path = Write(L"example.ini", kWorkedExample);
    DictionaryProbe dictionary(path, 1);
    std::vector<unsigned char> copy(kWorkedExample.size());
    // CutIntoChunks fills the buffer and returns the length it used; the copy is cut down to that
    // length.
    copy.resize(tqdict::CutIntoChunks(reinterpret_cast<const unsigned char*>(kWorkedExample.data()),
                                      kWorkedExample.size(), copy.data()));
    unsigned char* position = copy.data();
    unsigned char* end = copy.data() + copy.size();
    CString section, key = L"1", value = L"untouched";

    // The main-id section has no "1" entry, so value keeps "untouched" while section moves on.
    position = dictionary.GetOneSection(position, end, section, key, value);
    EXPECT_STREQ(L"DICTIONARY_MAINID", section);
    EXPECT_STREQ(L"untouched", value);
    position = dictionary.GetOneSection(position, end, section, key, value);
    EXPECT_STREQ(L"MSG_WELCOME", section);
    EXPECT_STREQ(L"Welcome\r\nto the program", value);
    position = dictionary.GetOneSection(position, end, section, key, value);
    EXPECT_STREQ(L"BTN_CLOSE", section);
    EXPECT_STREQ(L"Close", value);
    EXPECT_EQ(end, position);
    section = L"kept";
    // At the end nothing is read: end comes back and section keeps "kept".
    EXPECT_EQ(end, dictionary.GetOneSection(end, end, section, key, value));
    EXPECT_STREQ(L"kept", section);
}

// One load case: the expected main id, the texts under it, whether the file path is recorded, and
// VerifyDictionary's result.
struct LoadCase
{
    const char* name;
    std::string bytes;
    unsigned long mainId;
    TextTable texts;
    bool pathRecorded;
    long verify;
};

// Makes gtest print the case name instead of the raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

// A byte-order mark FF FE, then each UTF-16 unit low byte first. L'A' (0x41) becomes "\x41\x00".
std::string Utf16(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

class DictionaryLoads : public testing::TestWithParam<LoadCase> {};

TEST_P(DictionaryLoads, OneRecordWithTheseTexts)
{
    const LoadCase& c = GetParam();
    TempFolder folder;
    folder.WriteBytes(L"file.ini", c.bytes.data(), c.bytes.size());
    DictionaryProbe dictionary(folder.File(L"file.ini"), 1);
    // Each case must give exactly one record, even a file with no main id, which is filed under
    // 0xFFFFFFFF.
    EXPECT_EQ(std::vector<unsigned long>{c.mainId}, dictionary.MainIds());
    EXPECT_EQ(c.texts, dictionary.Texts(c.mainId));
    EXPECT_EQ(c.pathRecorded ? folder.File(L"file.ini") : CString(), dictionary.GetDicFileName(c.mainId));
    EXPECT_EQ(c.verify, dictionary.VerifyDictionary());
}

INSTANTIATE_TEST_SUITE_P(
    Files, DictionaryLoads,
    testing::Values(
        LoadCase{"NoMainIdSection", "[A]\r\n1=x\r\n", 0xFFFFFFFFul, {{L"A", L"x"}}, true, -3},
        LoadCase{"MainIdNamesInAnyCase", "[dictionary_mainid]\r\nmainId=12\r\n[A]\r\n1=x\r\n", 12, {{L"A", L"x"}}, true, -3},
        // The profile API reads the main id of a UTF-16 file; the texts reader finds none.
        LoadCase{"Utf16File", Utf16(L"[DICTIONARY_MAINID]\r\nMAINID=5\r\n[A]\r\n1=x\r\n"), 5, {}, true, -2},
        LoadCase{"EmptyFile", "", 0xFFFFFFFFul, {}, false, -2},
        // A section without its own entry must not take the text before it.
        LoadCase{"SectionsWithoutEntry", LanguageFile(3, "[A]\r\n1=x\r\n[B]\r\n\r\n[C]\r\n;c\r\n1=z\r\n[D]\r\nk=v\r\n"),
                 3, {{L"A", L"x"}}, true, -3}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// B's only entry is "name", not "1", so B translates to its own code.
TEST_F(DictionaryFile, SectionWithoutEntryTranslatesToItsCode)
{
    CString path = Write(L"f.ini", LanguageFile(3, "[A]\r\n1=x\r\n[B]\r\nname=y\r\n"));
    DictionaryProbe dictionary(path, 1);
    EXPECT_STREQ(L"x", dictionary.Translate(L"A", 3, 0));
    EXPECT_STREQ(L"B", dictionary.Translate(L"B", 3, 0));
}

// The OK answers the not-found message. Nothing is loaded, and verification gives -1.
TEST_F(DictionaryFile, MissingSingleFileShowsNotFound)
{
    BoxAnswers boxes({AnswerOk()});
    DictionaryProbe dictionary(folder.File(L"absent.ini"), 1);
    EXPECT_EQ(std::vector<std::wstring>{kNoDictionaryFile}, boxes.Finish());
    EXPECT_TRUE(dictionary.MainIds().empty());
    EXPECT_EQ(-1, dictionary.VerifyDictionary());
}

// Walking order: main id k lies in bucket (k >> 4) % 17, newest first within a bucket.
TEST_F(DictionaryFile, SearchOverAllFilesFollowsTheMapsWalkingOrder)
{
    CString one = Write(L"one.ini", LanguageFile(1, "[X]\r\n1=from 1\r\n"));
    CString two = Write(L"two.ini", LanguageFile(2, "[X]\r\n1=from 2\r\n"));
    CString sixteen = Write(L"sixteen.ini", LanguageFile(16, "[X]\r\n1=from 16\r\n"));
    CString bucketZero = Write(L"b0.ini", LanguageFile(272, "[Y]\r\n1=from 272\r\n"));

    {   // 1 and 2 share bucket 0: the later file answers, whichever it is.
        DictionaryProbe dictionary(one, 1);
        // LoadDictionary returns 0 when it adds a file.
        ASSERT_EQ(0, dictionary.LoadDictionary(two));
        // 1 >> 4 and 2 >> 4 are both 0, so both lie in bucket 0. Newest first means main id 2
        // answers a search over all files.
        EXPECT_STREQ(L"from 2", dictionary.Translate(L"X", 0, 1));
        // A search limited to main id 1 finds only that file's text.
        EXPECT_STREQ(L"from 1", dictionary.Translate(L"X", 1, 0));
        DictionaryProbe reversed(two, 1);
        reversed.LoadDictionary(one);
        EXPECT_STREQ(L"from 1", reversed.Translate(L"X", 0, 1));
    }
    {   // 1 and 16 lie in buckets 0 and 1: main id 1 answers, whichever came first.
        DictionaryProbe dictionary(sixteen, 1);
        dictionary.LoadDictionary(one);
        // 16 >> 4 = 1, so 16 lies in bucket 1, which is walked after bucket 0 whatever the load
        // order.
        EXPECT_STREQ(L"from 1", dictionary.Translate(L"X", 0, 1));
        DictionaryProbe reversed(one, 1);
        reversed.LoadDictionary(sixteen);
        EXPECT_STREQ(L"from 1", reversed.Translate(L"X", 0, 1));
    }
    {
        DictionaryProbe dictionary(one, 1);
        dictionary.LoadDictionary(two);
        dictionary.LoadDictionary(sixteen);
        dictionary.LoadDictionary(bucketZero);
        // 272 >> 4 = 17 and 17 % 17 = 0. Bucket 0 holds 272, 2 and 1, newest first, and 16 follows
        // from bucket 1.
        EXPECT_EQ((std::vector<unsigned long>{272, 2, 1, 16}), dictionary.MainIds());
        // No file has NONE, so even the search over all files returns the code.
        EXPECT_STREQ(L"NONE", dictionary.Translate(L"NONE", 0, 1));
    }
}

TEST_F(DictionaryFile, SecondFileOfAMainIdIsNotRead)
{
    CString first = Write(L"a.ini", LanguageFile(4, "[X]\r\n1=first\r\n"));
    CString second = Write(L"b.ini", LanguageFile(4, "[X]\r\n1=second\r\n[Y]\r\n1=y\r\n"));
    DictionaryProbe dictionary(first, 1);
    // The call still reports 0, though the second file's texts, Y included, are never read.
    EXPECT_EQ(0, dictionary.LoadDictionary(second));
    EXPECT_EQ((TextTable{{L"X", L"first"}}), dictionary.Texts(4));
    EXPECT_EQ(first, dictionary.GetDicFileName(4));
    // A missing file gives -1.
    EXPECT_EQ(-1, dictionary.LoadDictionary(folder.File(L"missing.ini")));
}

TEST_F(DictionaryFile, AddWritesTheEntryAndTheNextLoadReadsItBack)
{
    CString path = Write(L"f.ini", LanguageFile(9, "[A]\r\n1=old\r\n[B]\r\n1=b\r\n"));
    {
        DictionaryProbe dictionary(path, 1);
        // Add returns 0 and sets the text in memory at once, for both a new code and an existing
        // one.
        EXPECT_EQ(0, dictionary.Add(L"NEW", L"new text", 9));
        EXPECT_EQ(0, dictionary.Add(L"A", L"replaced", 9));
        EXPECT_STREQ(L"new text", dictionary.Translate(L"NEW", 9, 0));
        EXPECT_STREQ(L"replaced", dictionary.Translate(L"A", 9, 0));
    }
    // The first dictionary is destroyed before this reload, so its read comes from the file on
    // disk.
    DictionaryProbe reloaded(path, 1);
    EXPECT_EQ((TextTable{{L"A", L"replaced"}, {L"B", L"b"}, {L"NEW", L"new text"}}), reloaded.Texts(9));
}

TEST_F(DictionaryFile, AddForAnUnknownMainIdLeavesTheFileAlone)
{
    std::string bytes = LanguageFile(9, "[A]\r\n1=a\r\n");
    CString path = Write(L"f.ini", bytes);
    DictionaryProbe dictionary(path, 1);
    BoxAnswers boxes;
    // Main id 10 has no record: Add returns -1, shows nothing and leaves the file's bytes as they
    // were.
    EXPECT_EQ(-1, dictionary.Add(L"NEW", L"text", 10));
    EXPECT_TRUE(boxes.Finish().empty());
    EXPECT_EQ(bytes, ReadBytes(path));
    // Nothing was added in memory either, so even a search over all files returns the code.
    EXPECT_STREQ(L"NEW", dictionary.Translate(L"NEW", 0, 1));
}

// A record whose file could not be read has no path: the write fails and says so, the text
// is still set in memory, and nothing lands in the profile API's default file.
TEST_F(DictionaryFile, AddForAnUnreadableFileKeepsTheTextInMemoryOnlyAndSaysSo)
{
    // An empty file gives a record under 0xFFFFFFFF with no path, as in the EmptyFile case.
    CString path = Write(L"empty.ini", "");
    DictionaryProbe dictionary(path, 1);
    EXPECT_EQ(-1, dictionary.Add(L"TQ_DICTIONARY_TEST_CODE", L"kept", 0xFFFFFFFFul));
    EXPECT_STREQ(L"kept", dictionary.Translate(L"TQ_DICTIONARY_TEST_CODE", 0xFFFFFFFFul, 0));
    // Reads the default profile. The following write with a null key removes the section, so the
    // run leaves nothing behind either way.
    wchar_t found[64];
    ::GetProfileStringW(L"TQ_DICTIONARY_TEST_CODE", L"1", L"<none>", found, 64);
    EXPECT_STREQ(L"<none>", found);
    ::WriteProfileStringW(L"TQ_DICTIONARY_TEST_CODE", nullptr, nullptr);
    EXPECT_EQ("", ReadBytes(path));
}

// One Add case: the body after the main-id section, the code and text to add, and the full table
// expected in memory and after reloading.
struct AddCase
{
    const char* name;
    std::string body;    // after the main-id section
    const wchar_t* code;
    const wchar_t* text;
    TextTable next;      // what the next load reads
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AddThenReload : public testing::TestWithParam<AddCase> {};

// What Add keeps in memory is what the next start reads from the file, and every other text
// reads back unchanged.
TEST_P(AddThenReload, NextLoadReadsWhatAddSet)
{
    const AddCase& c = GetParam();
    TempFolder folder;
    std::string bytes = LanguageFile(9, c.body);
    folder.WriteBytes(L"f.ini", bytes.data(), bytes.size());
    CString path = folder.File(L"f.ini");
    TextTable inMemory;
    {
        // The dictionary lives only in this scope, so its memory is captured before the reload
        // reads the file.
        DictionaryProbe dictionary(path, 1);
        EXPECT_EQ(0, dictionary.Add(c.code, c.text, 9));
        inMemory = dictionary.Texts(9);
    }
    EXPECT_EQ(c.next, inMemory);
    DictionaryProbe reloaded(path, 1);
    EXPECT_EQ(c.next, reloaded.Texts(9));
}

// A text with a blank line and an indented line, which must survive Add rewriting another section.
const std::string kIndentedText = "[P]\r\n1=para one\r\n\r\n    indented line\r\n";

INSTANTIATE_TEST_SUITE_P(
    Files, AddThenReload,
    testing::Values(
        AddCase{"MultiLineOldText", "[A]\r\n1=line one\r\nline two\r\n", L"A", L"replaced", {{L"A", L"replaced"}}},
        AddCase{"MultiLineNewText", "[A]\r\n1=old\r\n[B]\r\n1=b\r\n", L"A", L"line one\r\n  line two",
                {{L"A", L"line one\r\n  line two"}, {L"B", L"b"}}},
        AddCase{"OtherTextKeepsItsBlankAndIndentedLines", kIndentedText + "[A]\r\n1=old\r\n", L"A", L"new",
                {{L"P", L"para one\r\n\r\n    indented line"}, {L"A", L"new"}}},
        AddCase{"CodeGivenTwice", "[A]\r\n1=first\r\n[B]\r\n1=b\r\n[A]\r\n1=second\r\n", L"A", L"new",
                {{L"A", L"new"}, {L"B", L"b"}}},
        AddCase{"MissingSection", "[B]\r\n1=b\r\n", L"NEW", L"text", {{L"B", L"b"}, {L"NEW", L"text"}}},
        AddCase{"MissingEntry", "[A]\r\n2=two\r\n[B]\r\n1=b\r\n", L"A", L"new", {{L"A", L"new"}, {L"B", L"b"}}},
        AddCase{"LastSectionWithoutFinalCrLf", "[B]\r\n1=b\r\n[A]\r\n1=old\r\nmore", L"A", L"new",
                {{L"A", L"new"}, {L"B", L"b"}}},
        AddCase{"OldTextEndingInBracketBeforeMoreLines", "[A]\r\n1=old]\r\n2=two\r\n", L"A", L"new",
                {{L"A", L"new"}}},
        AddCase{"TextEqualToItsCode", "[A]\r\n1=old\r\n", L"A", L"A", {{L"A", L"A"}}}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// For a one-line text in a tidy file, Add writes what the profile API writes.
TEST_F(DictionaryFile, AddOfAOneLineTextWritesWhatTheProfileApiWrites)
{
    // The same bytes go into two files: one is changed by Add, the other by the profile API, and
    // the two are compared byte for byte.
    std::string bytes = LanguageFile(9, "[A]\r\n1=old\r\n[B]\r\n1=b\r\n");
    CString ours = Write(L"ours.ini", bytes);
    CString theirs = Write(L"theirs.ini", bytes);
    {
        DictionaryProbe dictionary(ours, 1);
        ASSERT_EQ(0, dictionary.Add(L"A", L"new text", 9));
        ASSERT_EQ(0, dictionary.Add(L"NEW", L"added", 9));
    }
    ASSERT_TRUE(::WritePrivateProfileStringW(L"A", L"1", L"new text", theirs));
    ASSERT_TRUE(::WritePrivateProfileStringW(L"NEW", L"1", L"added", theirs));
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, theirs);
    EXPECT_EQ(ReadBytes(theirs), ReadBytes(ours));
}

class AddFailure : public DictionaryFile
{
protected:
    // Loads the file, makes `spoil` happen to it, then adds a text: -1, the text in memory
    // all the same, and the file (if any) as it was.
    void ExpectAddFails(const wchar_t* text, void (*spoil)(const CString& path))
    {
        std::string bytes = LanguageFile(9, "[A]\r\n1=old\r\n");
        CString path = Write(L"f.ini", bytes);
        DictionaryProbe dictionary(path, 1);
        // The file is spoiled after loading, so the record holds a path whose write then fails.
        spoil(path);
        BoxAnswers boxes;
        EXPECT_EQ(-1, dictionary.Add(L"A", text, 9));
        EXPECT_TRUE(boxes.Finish().empty());
        EXPECT_STREQ(text, dictionary.Translate(L"A", 9, 0));
        std::string after = ReadBytes(path);
        // A removed file or a folder in its place reads as "<missing>", and there is nothing to
        // compare. After the check, the read-only flag is cleared and any folder is removed, so
        // TempFolder can remove its contents.
        if (after != "<missing>") {
            EXPECT_EQ(bytes, after);
        }
        ::SetFileAttributesW(path, FILE_ATTRIBUTE_NORMAL);
        ::RemoveDirectoryW(path);
    }
};

// Leaves the file as it is, for texts that fail on their own content.
void Untouched(const CString&) {}

TEST_F(AddFailure, ReadOnlyFile)
{
    ExpectAddFails(L"new", [](const CString& path) { ASSERT_TRUE(::SetFileAttributesW(path, FILE_ATTRIBUTE_READONLY)); });
}

TEST_F(AddFailure, FolderWhereTheFileWas)
{
    ExpectAddFails(L"new", [](const CString& path) {
        ASSERT_TRUE(::DeleteFileW(path));
        ASSERT_TRUE(::CreateDirectoryW(path, nullptr));
    });
}

TEST_F(AddFailure, FileGone)
{
    ExpectAddFails(L"new", [](const CString& path) { ASSERT_TRUE(::DeleteFileW(path)); });
}

// Texts that the file cannot hold so that they read back the same.
TEST_F(AddFailure, TextWithSpaceTheReaderWouldTrim) { ExpectAddFails(L" new ", Untouched); }
// Written as is, the "[B]" line would read back as a section of its own.
TEST_F(AddFailure, TextWithALineThatWouldStartASection) { ExpectAddFails(L"new\r\n[B]\r\n1=b", Untouched); }

TEST_F(AddFailure, TextOutsideTheAnsiCodePage)
{
    // Skipped where the ANSI code page can encode the two characters.
    if (::GetACP() == CP_UTF8 || ::GetACP() == 936)
        GTEST_SKIP() << "the ANSI code page holds every character";
    ExpectAddFails(L"\u4E2D\u6587", Untouched);
}

// Running out of memory while adding: the entry is already in the file, the text is not in
// memory, and the user is told.
TEST_F(DictionaryFile, AddThatRunsOutOfMemoryShowsItsErrorWithThePath)
{
    CString path = Write(L"f.ini", LanguageFile(9, "[A]\r\n1=a\r\n"));
    DictionaryProbe dictionary(path, 1);
    CString code = L"NEW", text = L"new text";
    BoxAnswers boxes({AnswerOk()});
    // Allocation 0 fails, which is the first allocation Add makes.
    AfxTestFailAllocation(0);
    long result = dictionary.Add(code, text, 9);
    AfxTestFailAllocation(-1);
    EXPECT_EQ(-1, result);
    // The message joins its text and the path with no space between them.
    EXPECT_EQ(std::vector<std::wstring>{L"Error in Add Dictionary Item!" + std::wstring(path.GetString())},
              boxes.Finish());
    EXPECT_NE(std::string::npos, ReadBytes(path).find("[NEW]\r\n1=new text"));
    // Memory lacks the text, so the code comes back.
    EXPECT_STREQ(L"NEW", dictionary.Translate(code, 9, 0));
}

}  // namespace
