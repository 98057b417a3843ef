// SPDX-License-Identifier: MIT
// tqbase dict export-po / import-po: the round trip over the real-translation corpus, and the
// import's rules (whole texts through the entry writer, other bytes left alone, skipped
// entries, nothing written on any error).
#include "LanguageFileCheck.h"
#include "TestFiles.h"
#include "TqbaseProcess.h"

#include <TempFolder.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

namespace {

// Any readable attributes count, so a directory of that name also exists.
bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Builds a std::wstring from the CString's wide-character pointer, up to its first NUL.
std::wstring W(const CString& text) { return static_cast<const wchar_t*>(text); }

// For every corpus language: export it as its own translation, import that into an empty
// folder, and compare every text of the new file with the corpus file's, byte for byte.
TEST(PoCommand, RoundTripOverTheCorpusGivesTheSameTexts)
{
    const std::wstring corpus = WinePath(TQ_CLI_CORPUS_W);
    const struct
    {
        const wchar_t* name;
        const wchar_t* mainId;
    } languages[] = {{L"chinese", L"2052"}, {L"japanese", L"1041"}, {L"russian", L"1049"}, {L"german", L"1031"}};
    for (const auto& language : languages) {
        const std::string original = ReadAll(corpus + L"\\" + language.name + L".ini");
        // ReadAll gives an empty string for a missing file, so empty means the corpus was not
        // built.
        ASSERT_FALSE(original.empty()) << "the corpus is missing: build the language_corpus target";
        TempFolder folder;
        const std::wstring po = W(folder.File(L"texts.po"));
        // An empty folder, so the import must create <main id>.ini from nothing.
        const std::wstring target = W(folder.Path()) + L"\\empty";
        ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
        // Export arguments are folder, source main id, target main id and output path. Import
        // takes folder, target main id and PO path.
        const TqbaseRun exported = RunTqbase({L"dict", L"export-po", corpus, language.mainId, language.mainId, po});
        ASSERT_EQ(exported.exitCode, 0u) << Describe(exported);
        const TqbaseRun imported = RunTqbase({L"dict", L"import-po", target, language.mainId, po});
        ASSERT_EQ(imported.exitCode, 0u) << Describe(imported);

        const auto before = dictcheck::ReadTexts(original);
        const auto after = dictcheck::ReadTexts(ReadAll(target + L"\\" + language.mainId + L".ini"));
        // "same" counts exact matches, "empty" the empty texts not carried, and "multiLine" the
        // found texts that hold CR LF.
        std::size_t same = 0, empty = 0, multiLine = 0;
        for (const auto& [code, text] : before) {
            if (text.empty()) {
                // An empty msgstr means "not translated" in PO: an empty text is not carried.
                ++empty;
                EXPECT_EQ(after.count(code), 0u);
                continue;
            }
            const auto found = after.find(code);
            if (found == after.end()) {
                ADD_FAILURE() << Narrow(language.name) << ": lost " << testing::PrintToString(code);
                continue;
            }
            EXPECT_EQ(found->second, text) << Narrow(language.name) << ": " << testing::PrintToString(code);
            // The bool adds 0 or 1; the EXPECT above already reports any mismatch.
            same += found->second == text;
            multiLine += text.find("\r\n") != std::string::npos;
        }
        // Every non-empty text must come back and nothing else may appear; the next check allows
        // no changed text either.
        EXPECT_EQ(after.size(), before.size() - empty);
        EXPECT_EQ(same + empty, before.size());
        std::printf("%s: %zu texts, %zu the same byte for byte (%zu multi-line), %zu empty ones not carried\n",
                    Narrow(language.name).c_str(), before.size(), same, multiLine, empty);
    }
}

// Each test gets a fresh temporary folder with en.ini as source (main id 1033) and ru.ini as
// target (main id 1049). WriteBytes is given sizeof - 1 so the literal's terminator is not
// written.
class PoImport : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.WriteBytes(L"en.ini", kEnglish, sizeof kEnglish - 1);
        m_folder.WriteBytes(L"ru.ini", kRussian, sizeof kRussian - 1);
    }
    std::wstring Folder() const { return W(m_folder.Path()); }
    std::wstring WritePo(const std::string& entries)
    {
        const std::string text =
            "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
            "\"X-TQBase-Source-Main-Id: 1033\\n\"\n\"X-TQBase-Main-Id: 1049\\n\"\n\n" + entries;
        m_folder.WriteBytes(L"in.po", text.data(), text.size());
        return W(m_folder.File(L"in.po"));
    }
    // Always imports into main id 1049; a dry run adds --dry-run at the end.
    TqbaseRun Import(const std::string& entries, bool dryRun = false)
    {
        std::vector<std::wstring> args = {L"dict", L"import-po", Folder(), L"1049", WritePo(entries)};
        if (dryRun)
            args.push_back(L"--dry-run");
        return RunTqbase(args);
    }
    std::string Russian() const { return ReadAll(W(m_folder.File(L"ru.ini"))); }

    // English source; Russian (1251) with an untidy layout the import must leave alone.
    static constexpr char kEnglish[] =
        "[DICTIONARY_MAINID]\r\nMAINID=1033\r\n[IDS_A]\r\n1=Open\r\n[IDS_B]\r\n1=Close\r\n"
        "[IDS_C]\r\n1=Two\r\nlines\r\n[IDS_D]\r\n1=New\r\n";
    // IDS_A has spaces around '=', trailing spaces and a blank line after it. IDS_B has an
    // indented continuation line. IDS_C ends in "1=old" with no final CR LF.
    static constexpr char kRussian[] =
        "[DICTIONARY_MAINID]\r\nMAINID=1049\r\n; comment\r\n[IDS_A]\r\n1 = \xce\xf2\xea\xf0\xfb\xf2\xfc   \r\n\r\n"
        "[IDS_B]\r\n1=\xc7\xe0\xea\xf0\xfb\xf2\xfc\r\n  indented\r\n[IDS_C]\r\n1=old";
    TempFolder m_folder;
};

TEST_F(PoImport, WritesWholeTextsAndLeavesEveryOtherByte)
{
    // IDS_C changes and IDS_D is new to ru.ini. IDS_A is fuzzy and IDS_B has an empty msgstr, so
    // both are skipped, giving the counts checked below.
    const TqbaseRun run = Import(
        "msgctxt \"IDS_C\"\nmsgid \"Two\\nlines\"\nmsgstr \"\xd0\x94\xd0\xb2\xd0\xb5\\n\xd1\x81\xd1\x82\xd1\x80\xd0\xbe\xd0\xba\xd0\xb8\"\n\n"
        "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"\xd0\x9d\xd0\xbe\xd0\xb2\"\n\n"
        "#, fuzzy\nmsgctxt \"IDS_A\"\nmsgid \"Open\"\nmsgstr \"fuzzy\"\n\n"
        "msgctxt \"IDS_B\"\nmsgid \"Close\"\nmsgstr \"\"\n");
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_NE(run.out.find(L"1 added, 1 changed, 0 unchanged; skipped 1 fuzzy, 1 untranslated"), std::wstring::npos)
        << Describe(run);
    // The expected file is ru.ini without its last three bytes ("old"), so everything before
    // IDS_C's text stays byte for byte. Then comes the new IDS_C text, with the PO \n as CR LF and
    // in the file's code page. IDS_D follows as a new section at the end.
    const std::string expected = std::string(kRussian, sizeof kRussian - 1 - 3) +
                                 "\xc4\xe2\xe5\r\n\xf1\xf2\xf0\xee\xea\xe8\r\n[IDS_D]\r\n1=\xcd\xee\xe2\r\n";
    EXPECT_EQ(Russian(), expected);
}

TEST_F(PoImport, AnyProblemWritesNothingAndNamesTheLine)
{
    const struct
    {
        const char* name;
        std::string entries;
        std::wstring reason;
    } cases[] = {
        {"text beyond 1251", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"\xe4\xb8\xad\"\n", L"in.po:7: [IDS_D] the text"},
        {"code the source lacks", "msgctxt \"IDS_X\"\nmsgid \"X\"\nmsgstr \"x\"\n", L"in.po:7: [IDS_X] the source"},
        {"trailing space", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"x \"\n", L"in.po:7: [IDS_D] white space"},
        {"line break before '['", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"a\\n[b\"\n", L"in.po:7: [IDS_D] a text"},
        {"duplicate msgctxt", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"a\"\n\nmsgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"b\"\n",
         L"in.po:11: msgctxt given again (first at line 7)"},
        {"plural", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgid_plural \"News\"\nmsgstr[0] \"a\"\n", L"in.po:9: plural"},
        {"unclosed string", "msgctxt \"IDS_D\"\nmsgid \"New\nmsgstr \"a\"\n", L"in.po:8: the string has no closing quote"},
        {"not a PO line", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"a\"\nmsgstr2 \"b\"\n", L"in.po:10: not a PO line"},
        {"Latin-1 bytes", "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"caf\xe9\"\n", L"in.po:9: bytes that are not UTF-8"},
    };
    const std::string before = Russian();
    for (const auto& c : cases) {
        // A good entry first: it must not be written either.
        const TqbaseRun run = Import(c.entries + "\nmsgctxt \"IDS_A\"\nmsgid \"Open\"\nmsgstr \"\xd0\x9e\"\n");
        // Exit code 1 is a failed import; the file must be left as read before the loop.
        EXPECT_EQ(run.exitCode, 1u) << c.name << "\n" << Describe(run);
        EXPECT_NE(run.err.find(c.reason), std::wstring::npos) << c.name << "\n" << Describe(run);
        EXPECT_NE(run.err.find(L"nothing written"), std::wstring::npos) << c.name << "\n" << Describe(run);
        EXPECT_EQ(Russian(), before) << c.name;
    }
    // A wrong charset and another target language are errors of the header.
    const std::string latin1 = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n";
    m_folder.WriteBytes(L"latin1.po", latin1.data(), latin1.size());
    const TqbaseRun charset = RunTqbase({L"dict", L"import-po", Folder(), L"1049", W(m_folder.File(L"latin1.po"))});
    EXPECT_EQ(charset.exitCode, 1u) << Describe(charset);
    EXPECT_NE(charset.err.find(L"latin1.po:1: charset \"ISO-8859-1\""), std::wstring::npos) << Describe(charset);
    // The PO header names main id 1049 while 2052 is asked for: refused, and no 2052.ini is
    // created.
    const TqbaseRun other = RunTqbase({L"dict", L"import-po", Folder(), L"2052", WritePo("")});
    EXPECT_EQ(other.exitCode, 1u) << Describe(other);
    EXPECT_EQ(Russian(), before);
    EXPECT_FALSE(Exists(Folder() + L"\\2052.ini"));
}

TEST_F(PoImport, DryRunListsChangesAndWritesNothing)
{
    const std::string before = Russian();
    // IDS_D is missing from ru.ini; IDS_A's msgstr is its present text, so IDS_A is only counted
    // as unchanged and not listed.
    const TqbaseRun run = Import("msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"\xd0\x9d\"\n\n"
                                 "msgctxt \"IDS_A\"\nmsgid \"Open\"\nmsgstr \"\xd0\x9e\xd1\x82\xd0\xba\xd1\x80\xd1\x8b\xd1\x82\xd1\x8c\"\n",
                                 true);
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_NE(run.out.find(L"would add [IDS_D]"), std::wstring::npos) << Describe(run);
    EXPECT_EQ(run.out.find(L"[IDS_A]"), std::wstring::npos) << "IDS_A is unchanged\n" << Describe(run);
    EXPECT_NE(run.out.find(L"1 added, 0 changed, 1 unchanged"), std::wstring::npos) << Describe(run);
    EXPECT_EQ(Russian(), before);
}

TEST_F(PoImport, ExportNamesSourceTargetAndReferences)
{
    const std::wstring po = W(m_folder.File(L"out.po"));
    // The source (1033) has four codes and ru.ini has texts for A, B and C, hence 4 entries and 3
    // translated.
    const TqbaseRun run = RunTqbase({L"dict", L"export-po", Folder(), L"1033", L"1049", po});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_EQ(run.out, L"dict export-po: 4 entries, 3 translated, to " + po + L"\n");
    const std::string text = ReadAll(po);
    // The reference en.ini:7 is the line of the [IDS_C] header in the English file. The source's
    // CR LF continuation becomes a split msgid, the leading spaces of IDS_B's continuation line
    // are kept, and IDS_D gets an empty msgstr.
    for (const char* piece : {"\"Language: ru_RU\\n\"", "\"Content-Type: text/plain; charset=UTF-8\\n\"",
                              "\"Plural-Forms: nplurals=3;", "#: en.ini:7\nmsgctxt \"IDS_C\"\nmsgid \"\"\n\"Two\\n\"\n\"lines\"\nmsgstr \"old\"\n",
                              "msgctxt \"IDS_B\"\nmsgid \"Close\"\nmsgstr \"\"\n\"\xd0\x97\xd0\xb0\xd0\xba\xd1\x80\xd1\x8b\xd1\x82\xd1\x8c\\n\"\n\"  indented\"\n",
                              "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"\"\n"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    // The template has no target and no translations.
    const std::wstring pot = W(m_folder.File(L"out.pot"));
    // With no target main id the output is a template.
    const TqbaseRun templateRun = RunTqbase({L"dict", L"export-po", Folder(), L"1033", pot});
    ASSERT_EQ(templateRun.exitCode, 0u) << Describe(templateRun);
    EXPECT_EQ(ReadAll(pot).find("X-TQBase-Main-Id"), std::string::npos);
    // No translated text may appear: that byte begins each translated UTF-8 piece checked above.
    EXPECT_EQ(ReadAll(pot).find("\xd0"), std::string::npos);
    // Bad arguments.
    EXPECT_EQ(RunTqbase({L"dict", L"export-po", Folder(), L"x1033", pot}).exitCode, 2u);
    EXPECT_EQ(RunTqbase({L"dict", L"import-po", Folder(), L"1049"}).exitCode, 2u);
    EXPECT_EQ(RunTqbase({L"dict", L"export-po", Folder(), L"1055", pot}).exitCode, 1u);  // no such file
}

// Obsolete entries ("#~", as msgmerge leaves codes the template no longer has) are counted
// and passed over, whatever they hold: a code the source lacks, a code an active entry has.
TEST_F(PoImport, ObsoleteEntriesAreCountedAndPassedOver)
{
    // The first block's code is absent from the source and the second repeats the active IDS_D.
    // Neither is an error, and only the active IDS_D text is written.
    const TqbaseRun run = Import("#~ msgctxt \"IDS_GONE\"\n#~ msgid \"Gone\"\n#~ msgstr \"x\"\n\n"
                                 "#~ msgctxt \"IDS_D\"\n#~ msgid \"New\"\n#~ msgstr \"old\"\n\n"
                                 "msgctxt \"IDS_D\"\nmsgid \"New\"\nmsgstr \"\xd0\x9d\"\n");
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_NE(run.out.find(L"1 added, 0 changed, 0 unchanged; skipped 0 fuzzy, 0 untranslated, 2 obsolete"),
              std::wstring::npos)
        << Describe(run);
    EXPECT_EQ(dictcheck::ReadTexts(Russian()).at("IDS_D"), "\xcd");
    EXPECT_EQ(dictcheck::ReadTexts(Russian()).count("IDS_GONE"), 0u);
}

// Writes `count` generated entries (about 170 bytes each) to a PO file, a megabyte at a time;
// the number of lines written so far comes back.
std::size_t WriteGeneratedPo(const std::wstring& path, std::size_t count, const std::string& tail)
{
    // The header and each entry are built into a chunk that is flushed to the file; failures are
    // EXPECTs, since the function returns a value.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    std::string chunk = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    // The header is four lines (msgid, msgstr, Content-Type, blank) and each entry five (#:,
    // msgctxt, msgid, msgstr, blank). The tail's lines are not counted.
    std::size_t lines = 4;
    // Writes only once the chunk reaches 1 MiB, unless forced, so memory stays bounded whatever
    // the count.
    const auto flush = [&](bool always) {
        if (!always && chunk.size() < (1u << 20))
            return;
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file, chunk.data(), static_cast<DWORD>(chunk.size()), &written, nullptr));
        chunk.clear();
    };
    // Each formatted entry is about 170 bytes, well within the buffer. %07zu pads codes to seven
    // digits, as in IDS_GEN_0299999.
    char entry[256];
    for (std::size_t i = 0; i < count; ++i) {
        std::snprintf(entry, sizeof entry,
                      "#: generated.ini:%zu\nmsgctxt \"IDS_GEN_%07zu\"\nmsgid \"Source text number %zu for the "
                      "generator\"\nmsgstr \"Translated text number %zu, with some more words\\nover two lines\"\n\n",
                      i, i, i, i);
        chunk += entry;
        lines += 5;
        flush(false);
    }
    chunk += tail;
    flush(true);
    CloseHandle(file);
    return lines;
}

// A 50 MB PO file (made here, not kept) is read whole: it imports, or, with one bad line at
// its end, writes nothing and names that line. A file beyond the 256 MB the import reads is
// refused before it is read.
TEST(PoImportLarge, FiftyMegabytesImportWholeOrNotAtAll)
{
    TempFolder folder;
    const std::wstring po = W(folder.File(L"large.po"));
    const std::wstring target = W(folder.Path()) + L"\\lang";
    ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
    // 300000 entries of about 170 bytes give roughly 51 MB. Only the low 32 bits of the size are
    // checked, which is enough below 4 GB.
    const std::size_t count = 300000;
    WriteGeneratedPo(po, count, "");
    WIN32_FILE_ATTRIBUTE_DATA data{};
    ASSERT_TRUE(GetFileAttributesExW(po.c_str(), GetFileExInfoStandard, &data));
    EXPECT_GE(data.nFileSizeLow, 50u * 1000 * 1000);

    const TqbaseRun run = RunTqbase({L"dict", L"import-po", target, L"1049", po});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    // The summary must count every generated entry as added.
    EXPECT_NE(run.out.find(L": " + std::to_wstring(count) + L" added, 0 changed"), std::wstring::npos) << Describe(run);
    const std::wstring file = target + L"\\1049.ini";
    const std::string written = ReadAll(file);
    const auto texts = dictcheck::ReadTexts(written);
    ASSERT_EQ(texts.size(), count);
    // The msgstr's \n escape is written to the language file as CR LF.
    EXPECT_EQ(texts.at("IDS_GEN_0000000"), "Translated text number 0, with some more words\r\nover two lines");
    EXPECT_EQ(texts.at("IDS_GEN_0299999"), "Translated text number 299999, with some more words\r\nover two lines");

    // One bad line at the very end: nothing is written, neither to the file nor beside it.
    const std::size_t badLine = WriteGeneratedPo(po, count, "msgctxt \"IDS_LAST\"\nmsgid \"unclosed\n") + 2;
    const TqbaseRun bad = RunTqbase({L"dict", L"import-po", target, L"1049", po});
    EXPECT_EQ(bad.exitCode, 1u) << Describe(bad);
    EXPECT_NE(bad.err.find(po + L":" + std::to_wstring(badLine) + L": the string has no closing quote"),
              std::wstring::npos)
        << Describe(bad);
    EXPECT_NE(bad.err.find(L"nothing written"), std::wstring::npos) << Describe(bad);
    // The language file is byte for byte as before, and no .tqbase-new file is left beside it.
    EXPECT_TRUE(ReadAll(file) == written);
    EXPECT_FALSE(Exists(file + L".tqbase-new"));

    // Beyond the limit: refused at once (a sparse file: its size is all there is to it).
    const std::wstring huge = W(folder.File(L"huge.po"));
    HANDLE handle = CreateFileW(huge.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // 300 MiB, beyond the 256 MB limit. Moving the file pointer and setting the end gives that
    // size with nothing written.
    size.QuadPart = 300ll * 1024 * 1024;
    EXPECT_TRUE(SetFilePointerEx(handle, size, nullptr, FILE_BEGIN) && SetEndOfFile(handle));
    CloseHandle(handle);
    const TqbaseRun refused = RunTqbase({L"dict", L"import-po", target, L"1049", huge});
    EXPECT_EQ(refused.exitCode, 1u) << Describe(refused);
    EXPECT_NE(refused.err.find(L"larger than 256 MB"), std::wstring::npos) << Describe(refused);
    // The refused import leaves the language file as it was.
    EXPECT_TRUE(ReadAll(file) == written);
}

}  // namespace
