// SPDX-License-Identifier: MIT
// tqbase dict check over a clean language folder and over broken copies of it: each
// problem is reported with its file and line, and the exit code says whether any was found.
#include "TestFiles.h"
#include "TqbaseProcess.h"

#include <TempFolder.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// The clean fixture folder (English 1033 in code page 1252, Chinese 2052 in 936, CR LF).
std::wstring FixtureFolder()
{
    return WinePath(TQ_CLI_FIXTURES_W L"/lang");
}

std::string ReadFixture(const wchar_t* name)
{
    return ReadAll(FixtureFolder() + L"\\" + name);
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wstringstream stream(text);
    for (std::wstring line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

class DictCheckCommand : public testing::Test
{
protected:
    void SetUp() override
    {
        m_en = ReadFixture(L"en-US.ini");
        m_zh = ReadFixture(L"zh-CN.ini");
        ASSERT_FALSE(m_en.empty() || m_zh.empty()) << "fixtures not found in " << Narrow(FixtureFolder());
    }
    TqbaseRun CheckCopy()
    {
        m_folder.WriteBytes(L"en-US.ini", m_en.data(), m_en.size());
        m_folder.WriteBytes(L"zh-CN.ini", m_zh.data(), m_zh.size());
        return RunTqbase({L"dict", L"check", static_cast<const wchar_t*>(m_folder.Path())});
    }
    // Every finding line begins with one of `expected` and each of them is there.
    static void ExpectFindings(const TqbaseRun& run, const std::vector<std::wstring>& expected)
    {
        EXPECT_EQ(run.exitCode, 1u) << Describe(run);
        const auto lines = Lines(run.out);
        EXPECT_EQ(lines.size(), expected.size()) << Describe(run);
        for (const std::wstring& prefix : expected) {
            bool found = false;
            for (const std::wstring& line : lines)
                found = found || line.rfind(prefix, 0) == 0;
            EXPECT_TRUE(found) << "missing \"" << Narrow(prefix) << "\"\n" << Describe(run);
        }
        const auto err = run.ErrLines();
        ASSERT_EQ(err.size(), 1u) << Describe(run);
        EXPECT_EQ(err[0], L"tqbase: dict check: " + std::to_wstring(expected.size()) +
                              (expected.size() == 1 ? L" problem" : L" problems") + L" in 2 files");
    }

    std::string m_en, m_zh;
    TempFolder m_folder;
};

TEST_F(DictCheckCommand, CleanFolderPasses)
{
    const TqbaseRun run = RunTqbase({L"dict", L"check", FixtureFolder()});
    EXPECT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.out, L"dict check: 2 files, no problems\n") << Describe(run);
    EXPECT_TRUE(run.err.empty()) << Describe(run);
}

TEST_F(DictCheckCommand, BrokenTextsAreReportedWithFileAndLine)
{
    Replace(m_en, "5 \x80", "5 \x81");                         // byte 1252 lacks
    m_en += "[IDS_TITLE]\r\n1=Again\r\n";                      // code given twice
    Replace(m_zh, " %d ", " %s ");                             // other arguments
    Replace(m_zh, "[IDS_WELCOME]\r\n1=", "[IDS_WELCOME]\r\n"); // no "1=" entry: its lines
                                                               // belong to no text
    ExpectFindings(CheckCopy(), {L"en-US.ini:11: code-page: [IDS_PRICE] ",
                                 L"en-US.ini:12: duplicate-code: [IDS_TITLE] ",
                                 L"zh-CN.ini:6: format-mismatch: [IDS_FILES] ",
                                 L"zh-CN.ini:7: no-text-entry: [IDS_WELCOME] ",
                                 L"zh-CN.ini:8: ignored-line: ",
                                 L"zh-CN.ini:9: ignored-line: "});
}

TEST_F(DictCheckCommand, BrokenFileStructureIsReportedWithFileAndLine)
{
    Replace(m_en, "MAINID=1033", "MAINDI=1033");             // no main id
    Replace(m_en, "[IDS_FILES]", "[IDS_FILES] x");           // text after the header
    std::string lf;                                          // bare LF line ends
    for (char c : m_zh)
        if (c != '\r')
            lf += c;
    m_zh = lf;
    ExpectFindings(CheckCopy(), {L"en-US.ini:1: missing-main-id: ",
                                 L"en-US.ini:5: text-after-header: ",
                                 L"en-US.ini:5: no-text-entry: ",
                                 L"zh-CN.ini:1: bare-lf: ",
                                 L"zh-CN.ini:1: no-text-entry: "});
}

TEST_F(DictCheckCommand, MissingCodeIsReportedInTheFileThatLacksIt)
{
    Replace(m_en, "[IDS_PRICE]\r\n1=Price: 5 \x80\r\n", "");
    ExpectFindings(CheckCopy(), {L"en-US.ini: missing-code: [IDS_PRICE] code missing; zh-CN.ini:10 has it"});
}

TEST_F(DictCheckCommand, FolderWithoutLanguageFilesFails)
{
    const TqbaseRun empty = RunTqbase({L"dict", L"check", static_cast<const wchar_t*>(m_folder.Path())});
    EXPECT_EQ(empty.exitCode, 1u) << Describe(empty);
    EXPECT_TRUE(empty.out.empty()) << Describe(empty);
    ASSERT_EQ(empty.ErrLines().size(), 1u) << Describe(empty);
    EXPECT_NE(empty.err.find(L"no language files"), std::wstring::npos) << Describe(empty);

    const TqbaseRun missing = RunTqbase({L"dict", L"check", m_folder.File(L"absent").GetString()});
    EXPECT_EQ(missing.exitCode, 1u) << Describe(missing);
    EXPECT_NE(missing.err.find(L"no folder"), std::wstring::npos) << Describe(missing);
}

TEST(DictTranslateCommand, PrintsTheTextOfACodeInOneLanguage)
{
    const TqbaseRun run = RunTqbase({L"dict", L"translate", FixtureFolder(), L"IDS_WELCOME", L"1033"});
    EXPECT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.out, L"Welcome\nto the program\n") << Describe(run);
    EXPECT_TRUE(run.err.empty()) << Describe(run);

    // The Chinese file is read in this process's code page: right under a 936 locale;
    // under any other the text would come out garbled, so the command fails and names the
    // locale to use, with or without a main id (the Chinese file is the only one with
    // IDS_CN_ONLY).
    TempFolder folder;
    const std::string zh = "[DICTIONARY_MAINID]\r\nMAINID=2052\r\n[IDS_CN_ONLY]\r\n1=\xCE\xC4\xBC\xFE(&F)\r\n"
                           "[IDS_ASCII]\r\n1=OK\r\n";
    const std::string en = "[DICTIONARY_MAINID]\r\nMAINID=1033\r\n[IDS_OTHER]\r\n1=Other\r\n";
    folder.WriteBytes(L"zh.ini", zh.data(), zh.size());
    folder.WriteBytes(L"en.ini", en.data(), en.size());
    const std::wstring path = folder.Path().GetString();
    for (const std::vector<std::wstring>& args :
         {std::vector<std::wstring>{L"dict", L"translate", path, L"IDS_CN_ONLY", L"2052"},
          std::vector<std::wstring>{L"dict", L"translate", path, L"IDS_CN_ONLY"}}) {
        const TqbaseRun chinese = RunTqbase(args);
        if (GetACP() == 936) {
            EXPECT_EQ(chinese.exitCode, 0u) << Describe(chinese);
            EXPECT_EQ(chinese.out, L"\u6587\u4EF6(&F)\n") << Describe(chinese);
            EXPECT_TRUE(chinese.err.empty()) << Describe(chinese);
        } else {
            EXPECT_EQ(chinese.exitCode, 1u) << Describe(chinese);
            EXPECT_TRUE(chinese.out.empty()) << Describe(chinese);
            EXPECT_NE(chinese.err.find(L"code page 936"), std::wstring::npos) << Describe(chinese);
            EXPECT_NE(chinese.err.find(L"zh_CN.UTF-8"), std::wstring::npos) << Describe(chinese);
            EXPECT_EQ(chinese.ErrLines().size(), 1u) << Describe(chinese);
        }
    }
    // ASCII reads the same in every code page.
    const TqbaseRun ascii = RunTqbase({L"dict", L"translate", path, L"IDS_ASCII"});
    EXPECT_EQ(ascii.exitCode, 0u) << Describe(ascii);
    EXPECT_EQ(ascii.out, L"OK\n") << Describe(ascii);
}

TEST(DictTranslateCommand, TextEqualToItsCodeIsFound)
{
    TempFolder folder;
    const std::string en = "[DICTIONARY_MAINID]\r\nMAINID=1033\r\n[OK]\r\n1=OK\r\n[Cancel]\r\n1=Cancel\r\n";
    folder.WriteBytes(L"en.ini", en.data(), en.size());
    const std::wstring path = folder.Path().GetString();
    for (const std::vector<std::wstring>& args :
         {std::vector<std::wstring>{L"dict", L"translate", path, L"OK", L"1033"},
          std::vector<std::wstring>{L"dict", L"translate", path, L"OK"},
          std::vector<std::wstring>{L"dict", L"translate", path, L"Cancel"}}) {
        const TqbaseRun run = RunTqbase(args);
        EXPECT_EQ(run.exitCode, 0u) << Describe(run);
        EXPECT_EQ(run.out, args[3] + L"\n") << Describe(run);
    }
    // Still missing: a code no file holds, and one whose section has no text.
    EXPECT_EQ(RunTqbase({L"dict", L"translate", path, L"ok"}).exitCode, 1u);
}

TEST(DictTranslateCommand, CodeWithoutTextAndFolderWithoutFilesFail)
{
    const TqbaseRun run = RunTqbase({L"dict", L"translate", FixtureFolder(), L"IDS_NONE", L"1033"});
    EXPECT_EQ(run.exitCode, 1u) << Describe(run);
    EXPECT_TRUE(run.out.empty()) << Describe(run);
    EXPECT_EQ(run.err, L"tqbase: dict translate: no text for IDS_NONE in the language file of main id 1033\n");

    // Said in the reason: the library's message box never comes up.
    TempFolder empty;
    const TqbaseRun none = RunTqbase({L"dict", L"translate", empty.Path().GetString(), L"IDS_TITLE"});
    EXPECT_EQ(none.exitCode, 1u) << Describe(none);
    EXPECT_NE(none.err.find(L"no language files"), std::wstring::npos) << Describe(none);
}

}  // namespace
