// SPDX-License-Identifier: MIT
// CTQDictionary built from a folder: the scan, its messages (shown for real and answered
// from the test) and what the dictionary holds afterwards.
#include "DictionaryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own TempFolder, and Write puts raw bytes into it under the given name.
class DictionaryFolder : public testing::Test
{
protected:
    void Write(const wchar_t* name, const std::string& bytes) { folder.WriteBytes(name, bytes.data(), bytes.size()); }
    TempFolder folder;
};

// Only names ending in .ini, in any case, are loaded. notes.txt and long.inix hold valid main ids
// 7 and 8 but never show up, and no message box is shown.
TEST_F(DictionaryFolder, LoadsEveryLanguageFile)
{
    Write(L"zh.ini", LanguageFile(2052, "[A]\r\n1=zh\r\n"));
    Write(L"EN.INI", LanguageFile(1033, "[A]\r\n1=en\r\n"));
    Write(L"notes.txt", LanguageFile(7, "[A]\r\n1=no\r\n"));
    Write(L"long.inix", LanguageFile(8, "[A]\r\n1=no\r\n"));
    BoxAnswers boxes;
    DictionaryProbe dictionary(folder.Path(), 0);
    EXPECT_TRUE(boxes.Finish().empty());
    // The order follows the map's buckets, (k >> 4) % 17. For 2052, 2052 >> 4 = 128 and 128 % 17 =
    // 9. For 1033, 1033 >> 4 = 64 and 64 % 17 = 13. So 2052 is walked first.
    EXPECT_EQ((std::vector<unsigned long>{2052, 1033}), dictionary.MainIds()) << "buckets 9 and 13";
    EXPECT_STREQ(L"zh", dictionary.Translate(L"A", 2052, 0));
    EXPECT_STREQ(L"en", dictionary.Translate(L"A", 1033, 0));
    EXPECT_EQ(folder.File(L"EN.INI"), dictionary.GetDicFileName(1033));
    EXPECT_EQ(folder.Path(), dictionary.Folder());
    // A folder that loaded files verifies as 0. The tests below give -1 when the folder load found
    // or kept nothing.
    EXPECT_EQ(0, dictionary.VerifyDictionary());
}

TEST_F(DictionaryFolder, TrailingBackslashesDoNotMatter)
{
    Write(L"zh.ini", LanguageFile(2052, "[A]\r\n1=zh\r\n"));
    // The three trailing backslashes are dropped, so Folder equals the plain path and file paths
    // carry a single separator.
    DictionaryProbe dictionary(folder.Path() + L"\\\\\\", 0);
    EXPECT_EQ(folder.Path(), dictionary.Folder());
    EXPECT_EQ(folder.File(L"zh.ini"), dictionary.GetDicFileName(2052));
}

// Which of the two files wins depends on the listing order. The test reads the recorded path to
// know which text to expect.
TEST_F(DictionaryFolder, TwoFilesOfOneMainIdLoadOnlyOneAndSayNothing)
{
    Write(L"a.ini", LanguageFile(4, "[A]\r\n1=a\r\n"));
    Write(L"b.ini", LanguageFile(4, "[A]\r\n1=b\r\n"));
    BoxAnswers boxes;
    DictionaryProbe dictionary(folder.Path(), 0);
    EXPECT_TRUE(boxes.Finish().empty());
    ASSERT_EQ(std::vector<unsigned long>{4}, dictionary.MainIds());
    CString loaded = dictionary.GetDicFileName(4);
    EXPECT_STREQ(loaded == folder.File(L"a.ini") ? L"a" : L"b", dictionary.Translate(L"A", 4, 0));
}

// The single OK answers the not-found message. The folder stays recorded even though nothing was
// loaded.
TEST_F(DictionaryFolder, FolderWithoutLanguageFilesShowsNotFoundAndKeepsTheFolder)
{
    Write(L"readme.txt", "x");
    BoxAnswers boxes({AnswerOk()});
    DictionaryProbe dictionary(folder.Path(), 0);
    EXPECT_EQ(std::vector<std::wstring>{kNoDictionaryFile}, boxes.Finish());
    EXPECT_EQ(folder.Path(), dictionary.Folder());
    EXPECT_EQ(-1, dictionary.VerifyDictionary());
}

// Unlike a folder with no language files, a missing folder or an empty path leaves Folder empty.
TEST_F(DictionaryFolder, FolderThatCannotBeOpenedShowsItsMessage)
{
    for (CString path : {folder.File(L"absent"), CString()}) {
        BoxAnswers boxes({AnswerOk()});
        DictionaryProbe dictionary(path, 0);
        EXPECT_EQ(std::vector<std::wstring>{kFolderOpenFailed}, boxes.Finish()) << path.GetString();
        EXPECT_TRUE(dictionary.Folder().IsEmpty());
        EXPECT_EQ(-1, dictionary.VerifyDictionary());
    }
}

// A listed file whose name, trimmed, names no file fails to load: the question names it
// without its folder. No drops everything; Yes goes on with the other files.
TEST_F(DictionaryFolder, FailedFileAsksWhetherToGoOn)
{
    Write(L"good.ini", LanguageFile(2052, "[A]\r\n1=good\r\n"));
    // The leading space makes the trimmed name miss the file actually on disk, and the question
    // shows the trimmed name.
    Write(L" broken.ini", LanguageFile(1033, "[A]\r\n1=broken\r\n"));
    {
        BoxAnswers boxes({AnswerNo()});
        DictionaryProbe dictionary(folder.Path(), 0);
        EXPECT_EQ(std::vector<std::wstring>{ContinueQuestion(L"broken.ini")}, boxes.Finish());
        EXPECT_TRUE(dictionary.MainIds().empty());
        // After No the folder is still recorded, but no record remains.
        EXPECT_EQ(folder.Path(), dictionary.Folder());
        EXPECT_EQ(-1, dictionary.VerifyDictionary());
    }
    {
        BoxAnswers boxes({AnswerYes()});
        DictionaryProbe dictionary(folder.Path(), 0);
        EXPECT_EQ(std::vector<std::wstring>{ContinueQuestion(L"broken.ini")}, boxes.Finish());
        EXPECT_EQ(std::vector<unsigned long>{2052}, dictionary.MainIds());
        EXPECT_STREQ(L"good", dictionary.Translate(L"A", 2052, 0));
    }
}

// Running out of memory while a file is read: first the error with the path, then the
// question; what was entered before stays unless the answer is No.
TEST_F(DictionaryFolder, ExceptionWhileLoadingShowsTheErrorThenTheQuestion)
{
    // 300 sections, each giving a code and a text string: 600 strings in all.
    std::string body;
    for (int i = 0; i < 300; ++i)
        body += "[CODE_" + std::to_string(i) + "]\r\n1=text " + std::to_string(i) + "\r\n";
    Write(L"big.ini", LanguageFile(2052, body));
    const std::wstring error = L"Error in Loading Dictionary " + std::wstring(folder.File(L"big.ini").GetString());

    for (bool goOn : {true, false}) {
        // The first answer closes the error message and the second answers the go-on question.
        BoxAnswers boxes({AnswerOk(), goOn ? AnswerYes() : AnswerNo()});
        AfxTestFailAllocation(200);   // well inside the file's 600 strings
        DictionaryProbe dictionary(folder.Path(), 0);
        // The allocation failure is armed only around the construction, so the checks below
        // allocate normally.
        AfxTestFailAllocation(-1);
        EXPECT_EQ((std::vector<std::wstring>{error, ContinueQuestion(L"big.ini")}), boxes.Finish());
        // Yes keeps the record with what was entered before the failure. CODE_0 has its text,
        // CODE_299 falls back to its code, and the record has no file path.
        if (goOn) {
            ASSERT_EQ(std::vector<unsigned long>{2052}, dictionary.MainIds());
            EXPECT_STREQ(L"text 0", dictionary.Translate(L"CODE_0", 2052, 0));
            EXPECT_STREQ(L"CODE_299", dictionary.Translate(L"CODE_299", 2052, 0));
            EXPECT_STREQ(L"", dictionary.GetDicFileName(2052));
        } else {
            EXPECT_TRUE(dictionary.MainIds().empty());
            EXPECT_EQ(folder.Path(), dictionary.Folder());
        }
    }
}

}  // namespace
