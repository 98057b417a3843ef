// SPDX-License-Identifier: MIT
// tqbase dict extract on real programs and scripts: the sample host's program and its
// resource script give the same codes, and so do this test program and its fixture script
// (every template form); sources add the codes passed to the translation. dict check
// --host then holds a language folder against those codes.
#include "LanguageFileCheck.h"
#include "PoCatalog.h"
#include "TestFiles.h"
#include "TqbaseProcess.h"

#include <TempFolder.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>

namespace {

std::wstring BesideThisProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

std::wstring W(const CString& text) { return static_cast<const wchar_t*>(text); }

std::string Utf8(const std::wstring& text)
{
    std::string out(static_cast<std::size_t>(
                        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), static_cast<int>(out.size()),
                        nullptr, nullptr);
    return out;
}

// "name:line" of the first line of a sample-host source that holds `needle`, so the
// expected references follow the sources as they are edited.
std::string PlaceOf(const wchar_t* name, const std::string& needle)
{
    const std::string text = ReadAll(WinePath(std::wstring(TQ_DEMO_SOURCE_W L"/") + name));
    const std::size_t at = text.find(needle);
    if (at == std::string::npos)
        return "not in the source: " + needle;
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    return Utf8(name) + ":" + std::to_string(line);
}

// Runs dict extract and reads the template it prints: its entries by code.
struct Extracted
{
    TqbaseRun run;
    po::Catalog catalog;
    std::set<std::string> codes;
};

Extracted Extract(std::vector<std::wstring> args)
{
    args.insert(args.begin(), {L"dict", L"extract"});
    Extracted result;
    result.run = RunTqbase(args);
    const auto errors = po::Parse(Utf8(result.run.out), result.catalog);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0].message) << "\n" << Describe(result.run);
    for (const po::Entry& entry : result.catalog.entries)
        result.codes.insert(entry.context);
    return result;
}

std::string Joined(const std::set<std::string>& codes)
{
    std::string out;
    for (const std::string& code : codes)
        out += code + " ";
    return out;
}

TEST(ExtractCommand, SampleHostProgramAndScriptGiveTheSameCodes)
{
    const Extracted program = Extract({BesideThisProgram(L"tqdemo.exe")});
    const Extracted script = Extract({WinePath(TQ_DEMO_SOURCE_W L"/SampleHost.rc")});
    ASSERT_EQ(program.run.exitCode, 0u) << Describe(program.run);
    ASSERT_EQ(script.run.exitCode, 0u) << Describe(script.run);
    EXPECT_EQ(Joined(program.codes), Joined(script.codes));
    // The dialog title, the menu, the controls; no empty caption.
    for (const char* code : {"APP_TITLE", "MENU_FILE", "MENU_ABOUT", "REG_OPEN", "FILES_PICK", "SVC_REFRESH"})
        EXPECT_EQ(program.codes.count(code), 1u) << code << "\n" << Joined(program.codes);
    EXPECT_EQ(program.codes.count(""), 0u);
    EXPECT_EQ(program.codes.size(), 28u) << Joined(program.codes);
    std::printf("sample host: %zu codes from tqdemo.exe, %zu from SampleHost.rc\n", program.codes.size(),
                script.codes.size());

    // A template as export-po writes one: msgctxt and msgid the code, references to the places.
    EXPECT_EQ(program.catalog.HeaderField("Content-Type"), "text/plain; charset=UTF-8");
    EXPECT_EQ(program.catalog.HeaderField("X-TQBase-Main-Id"), "");
    for (const po::Entry& entry : script.catalog.entries) {
        EXPECT_EQ(entry.id, entry.context);
        EXPECT_TRUE(entry.str.empty());
    }
    const auto reference = [](const Extracted& e, const std::string& code) {
        for (const po::Entry& entry : e.catalog.entries)
            if (entry.context == code)
                return entry.references;
        return std::vector<std::string>();
    };
    EXPECT_EQ(reference(script, "APP_TITLE"), std::vector<std::string>{PlaceOf(L"SampleHost.rc", "CAPTION \"APP_TITLE\"")});
    EXPECT_EQ(reference(program, "REG_OPEN"), std::vector<std::string>{"tqdemo.exe:dialog-102/1102"})
        << "see demo/SampleHostIds.h";
}

TEST(ExtractCommand, EveryTemplateFormAgreesWithItsScript)
{
    const Extracted program = Extract({BesideThisProgram(L"cli_tests.exe")});
    const Extracted script = Extract({WinePath(TQ_CLI_SOURCE_W L"/ExtractFixture.rc")});
    ASSERT_EQ(program.run.exitCode, 0u) << Describe(program.run);
    ASSERT_EQ(script.run.exitCode, 0u) << Describe(script.run);
    EXPECT_EQ(Joined(program.codes), Joined(script.codes));
    EXPECT_EQ(Joined(script.codes),
              "&OK 42 EX_CENTRED EX_CHECK EX_CUSTOM EX_GROUP EX_RADIO EX_TITLE FIX_EX_COPY FIX_EX_EDIT FIX_EX_PASTE "
              "FIX_MENU_EXIT FIX_MENU_FILE FIX_MENU_NONE FIX_MENU_OPEN FIX_MENU_RECENT FIX_STRING_FIRST "
              "FIX_STRING_OTHER FIX_STRING_SECOND OLD_LABEL OLD_TITLE Say \"hi\" ");
    // Both inputs at once: one entry per code, with the references of both.
    const Extracted both = Extract({BesideThisProgram(L"cli_tests.exe"), WinePath(TQ_CLI_SOURCE_W L"/ExtractFixture.rc")});
    ASSERT_EQ(both.catalog.entries.size(), script.codes.size());
    EXPECT_EQ(both.catalog.entries[0].references.size(), 2u);
}

TEST(ExtractCommand, SourcesAddTheCodesPassedToTheTranslation)
{
    const std::wstring demo = WinePath(TQ_DEMO_SOURCE_W);
    // Without keywords only TranslateCode counts: the sample host calls it with APP_TITLE
    // alone, which its main dialog's title holds too.
    const Extracted plain = Extract({WinePath(TQ_DEMO_SOURCE_W L"/SampleHost.rc"), L"--sources", demo});
    ASSERT_EQ(plain.run.exitCode, 0u) << Describe(plain.run);
    EXPECT_EQ(plain.codes.size(), 28u) << Joined(plain.codes);
    EXPECT_EQ(plain.catalog.entries[7].context, "APP_TITLE");
    EXPECT_EQ(plain.catalog.entries[7].references,
              (std::vector<std::string>{PlaceOf(L"SampleHost.rc", "CAPTION \"APP_TITLE\""),
                                        PlaceOf(L"HostLanguage.cpp", "TranslateCode(L\"APP_TITLE\"")}));
    const Extracted wrapped = Extract({BesideThisProgram(L"tqdemo.exe"), L"--sources", demo, L"--keyword", L"AppText",
                                       L"--keyword", L"Text", L"--keyword", L"ShowMessage:2"});
    ASSERT_EQ(wrapped.run.exitCode, 0u) << Describe(wrapped.run);
    for (const char* code : {"REG_COL_NAME", "MSG_REG_DELETE_ASK", "SVC_STOP", "SVC_STOPPED", "ABOUT_TEXT", "APP_TITLE"})
        EXPECT_EQ(wrapped.codes.count(code), 1u) << code;
    // With TEXT_CODE, the sample host's mark for codes it keeps in variables, the host's
    // codes are exactly those of its English file.
    const Extracted marked = Extract({BesideThisProgram(L"tqdemo.exe"), L"--sources", demo, L"--keyword", L"AppText",
                                      L"--keyword", L"Text", L"--keyword", L"ShowMessage:2", L"--keyword", L"TEXT_CODE"});
    std::set<std::string> english;
    for (const auto& [code, text] : dictcheck::ReadTexts(ReadAll(demo + L"\\Language\\English.ini")))
        english.insert(code);
    EXPECT_EQ(english.size(), 64u);
    EXPECT_EQ(Joined(marked.codes), Joined(english));
    EXPECT_EQ(wrapped.codes.count("TAB_FILES"), 0u) << "kept in a variable: found by its mark alone";
    for (const po::Entry& entry : wrapped.catalog.entries) {
        if (entry.context == "MSG_REG_DELETE_ASK") {
            EXPECT_EQ(entry.references, std::vector<std::string>{PlaceOf(L"RegistryPage.cpp", "L\"MSG_REG_DELETE_ASK\"")});
        }
    }

    // --language takes the msgids from a language file, as export-po's template has them.
    TempFolder folder;
    const std::wstring pot = W(folder.File(L"host.pot"));
    const std::wstring language = demo + L"\\Language";
    const TqbaseRun run = RunTqbase({L"dict", L"extract", BesideThisProgram(L"tqdemo.exe"), L"--language", language,
                                     L"1033", L"--output", pot});
    ASSERT_EQ(run.exitCode, 0u) << Describe(run);
    EXPECT_NE(run.out.find(L"28 codes, 28 with a text of main id 1033"), std::wstring::npos) << Describe(run);
    const std::string text = ReadAll(pot);
    EXPECT_NE(text.find("msgctxt \"MENU_EXIT\"\nmsgid \"E&xit\"\nmsgstr \"\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"X-TQBase-Source-Main-Id: 1033\\n\""), std::string::npos) << text;

    // Bad arguments and inputs.
    EXPECT_EQ(RunTqbase({L"dict", L"extract"}).exitCode, 2u);
    EXPECT_EQ(RunTqbase({L"dict", L"extract", L"--sources"}).exitCode, 2u);
    EXPECT_EQ(RunTqbase({L"dict", L"extract", L"x.rc", L"--keyword", L"A:0"}).exitCode, 2u);
    const TqbaseRun missing = RunTqbase({L"dict", L"extract", W(folder.File(L"none.exe"))});
    EXPECT_EQ(missing.exitCode, 1u) << Describe(missing);
    EXPECT_NE(missing.err.find(L"cannot load"), std::wstring::npos) << Describe(missing);
}

// A copy of the sample host's language folder.
class HostCheck : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const wchar_t* name : {L"English.ini", L"Chinese.ini"}) {
            const std::string bytes = ReadAll(WinePath(TQ_DEMO_SOURCE_W L"/Language/") + name);
            ASSERT_FALSE(bytes.empty()) << Narrow(name);
            m_folder.WriteBytes(name, bytes.data(), bytes.size());
        }
    }
    std::string Read(const wchar_t* name) const { return ReadAll(W(m_folder.File(name))); }
    void Write(const wchar_t* name, const std::string& bytes) const { m_folder.WriteBytes(name, bytes.data(), bytes.size()); }
    TqbaseRun Check(bool withSources) const
    {
        std::vector<std::wstring> args = {L"dict", L"check", W(m_folder.Path()), L"--host", BesideThisProgram(L"tqdemo.exe")};
        if (withSources)
            args.insert(args.end(), {L"--sources", WinePath(TQ_DEMO_SOURCE_W), L"--keyword", L"AppText", L"--keyword",
                                     L"Text", L"--keyword", L"ShowMessage:2"});
        return RunTqbase(args);
    }
    TempFolder m_folder;
};

TEST_F(HostCheck, TheSampleHostsOwnFolderHasNothingToReport)
{
    for (const bool withSources : {false, true}) {
        const TqbaseRun run = Check(withSources);
        EXPECT_EQ(run.exitCode, 0u) << Describe(run);
        EXPECT_EQ(run.out, L"dict check: 2 files, no problems\n") << Describe(run);
    }
}

TEST_F(HostCheck, ACodeRemovedFromOneLanguageIsReportedAlone)
{
    // REG_OPEN is a button of the registry page; ABOUT_TEXT only a code of the sources.
    for (const char* code : {"REG_OPEN", "ABOUT_TEXT"}) {
        SetUp();
        std::string chinese = Read(L"Chinese.ini");
        const std::size_t at = chinese.find(std::string("[") + code + "]\r\n");
        ASSERT_NE(at, std::string::npos) << code;
        const std::size_t next = chinese.find("\r\n[", at + 1);
        chinese.erase(at, next == std::string::npos ? std::string::npos : next + 2 - at);
        Write(L"Chinese.ini", chinese);
        const bool fromResources = std::string(code) == "REG_OPEN";
        const TqbaseRun run = Check(true);
        EXPECT_EQ(run.exitCode, 1u) << code << "\n" << Describe(run);
        const std::wstring wide(code, code + strlen(code));
        EXPECT_EQ(run.out.substr(0, run.out.find(L'\n') + 1).find(L"Chinese.ini: host-code-missing: [" + wide + L"] the host looks this code up (" +
                                   (fromResources ? L"tqdemo.exe:dialog-102/1102" : L"MainDlg.cpp:")),
                  0u)
            << Describe(run);
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), L'\n'), 1) << "exactly one finding\n" << Describe(run);
        // Without the sources, a code of the resources is still missed; one of the sources is
        // the folder's own missing-code.
        const TqbaseRun resourcesOnly = Check(false);
        EXPECT_NE(resourcesOnly.out.find(fromResources ? L"host-code-missing: [" + wide : L"missing-code: [" + wide),
                  std::wstring::npos)
            << Describe(resourcesOnly);
        EXPECT_EQ(std::count(resourcesOnly.out.begin(), resourcesOnly.out.end(), L'\n'), 1) << Describe(resourcesOnly);
    }
}

TEST_F(HostCheck, CodesTheHostNeverUsesAreNotes)
{
    // A stale code in English, and the library's own code in both: only the first is noted.
    Write(L"English.ini", Read(L"English.ini") + "[OLD_UNUSED]\r\n1=Gone\r\n[TQBASE_BUTTON_OK]\r\n1=OK\r\n");
    Write(L"Chinese.ini", Read(L"Chinese.ini") + "[TQBASE_BUTTON_OK]\r\n1=OK\r\n");
    const TqbaseRun run = Check(true);
    EXPECT_EQ(run.exitCode, 0u) << "a note is no problem\n" << Describe(run);
    EXPECT_NE(run.out.find(L"English.ini:"), std::wstring::npos) << Describe(run);
    EXPECT_NE(run.out.find(L": unused-code: [OLD_UNUSED]"), std::wstring::npos) << Describe(run);
    EXPECT_EQ(run.out.find(L"TQBASE_BUTTON_OK"), std::wstring::npos) << Describe(run);
    EXPECT_EQ(run.out.find(L"missing-code"), std::wstring::npos) << "OLD_UNUSED is not required of Chinese\n" << Describe(run);
    // Without the sources nothing can be called unused.
    const TqbaseRun resourcesOnly = Check(false);
    EXPECT_EQ(resourcesOnly.out.find(L"unused-code"), std::wstring::npos) << Describe(resourcesOnly);
    EXPECT_EQ(RunTqbase({L"dict", L"check", W(m_folder.Path()), L"--sources", L"x"}).exitCode, 2u);
}

}  // namespace
