// SPDX-License-Identifier: MIT
// The pure readers of dict extract: resource templates as the resource compiler writes them
// (ExtractFixture.rc, built into this program), resource scripts, C++ sources, and the
// rule of what a code is.
#include "CodeSet.h"
#include "ExtractFixtureIds.h"
#include "RcScript.h"
#include "ResourceTemplates.h"
#include "SourceScan.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

using extract::TemplateText;
using Kind = TemplateText::Kind;

std::string_view OwnResource(unsigned id, LPCWSTR type)
{
    // Each step runs only if the one before gave a result, so a resource missing from this program
    // yields an empty view rather than a null dereference; the view points into the running
    // program's own loaded image, which stays mapped for the whole process.
    HMODULE self = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(self, MAKEINTRESOURCEW(id), type);
    HGLOBAL loaded = found ? LoadResource(self, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    // SizeofResource bounds the view to exactly the resource's bytes, so the readers are tested
    // against the template's true end.
    return data ? std::string_view(static_cast<const char*>(data), SizeofResource(self, found)) : std::string_view();
}

// Renders each text as "kind:text:id " with a trailing space, kind as the enum's integer; in the
// expectations below a dialog title shows as "0:OLD_TITLE:0", a control as "1:OLD_LABEL:1001", a
// menu item as kind 2 and a string as kind 3.
std::string Shown(const std::vector<TemplateText>& texts)
{
    std::string out;
    for (const TemplateText& text : texts)
        out += std::to_string(static_cast<int>(text.kind)) + ":" + extract::Utf8Of(text.text) + ":" +
               std::to_string(text.id) + " ";
    return out;
}

TEST(ResourceTemplates, DialogsOfBothFormsGiveTitleAndTextCaptions)
{
    const std::string_view old = OwnResource(IDD_FIXTURE_OLD, RT_DIALOG);
    const std::string_view ex = OwnResource(IDD_FIXTURE_EX, RT_DIALOG);
    ASSERT_FALSE(old.empty() || ex.empty());
    // These two assertions make sure the fixture holds one template of each form, so both reader
    // paths run; if both were built alike, this fails here instead of testing one form twice.
    ASSERT_NE(old.substr(0, 4), std::string_view("\x01\x00\xFF\xFF", 4)) << "the old form is not DLGTEMPLATEEX";
    ASSERT_EQ(ex.substr(0, 4), std::string_view("\x01\x00\xFF\xFF", 4));

    // An empty error string means the whole template was read; the texts come in template order,
    // title first.
    const auto oldRead = extract::ReadDialogTemplate(old);
    EXPECT_EQ(oldRead.error, "");
    // The icon's caption names an image; the empty caption is there but no code; an edit
    // box has no caption.
    EXPECT_EQ(Shown(oldRead.texts), "0:OLD_TITLE:0 1:OLD_LABEL:1001 1:&OK:1 1:Say \"hi\":1002 1:42:1006 ");
    const auto exRead = extract::ReadDialogTemplate(ex);
    EXPECT_EQ(exRead.error, "");
    // Every control of the extended dialog has a caption that is a code, so each control gives one
    // text with its control id.
    EXPECT_EQ(Shown(exRead.texts),
              "0:EX_TITLE:0 1:EX_GROUP:1007 1:EX_CHECK:1008 1:EX_RADIO:1009 1:EX_CENTRED:1010 1:EX_CUSTOM:1011 ");
}

TEST(ResourceTemplates, MenusOfBothFormsSkipSeparators)
{
    const auto menu = extract::ReadMenuTemplate(OwnResource(IDR_FIXTURE_MENU, RT_MENU));
    EXPECT_EQ(menu.error, "");
    // The tab and accelerator stay in the text here: cutting the code out of it is
    // CodeOfMenuText's job, tested below; popups carry id 0, and the separator gives no text at
    // all.
    EXPECT_EQ(Shown(menu.texts), "2:FIX_MENU_FILE:0 2:FIX_MENU_OPEN\tCtrl+O:40001 2:FIX_MENU_RECENT:0 "
                                 "2:FIX_MENU_NONE:40002 2:FIX_MENU_EXIT:40003 ");
    const auto menuEx = extract::ReadMenuTemplate(OwnResource(IDR_FIXTURE_MENUEX, RT_MENU));
    EXPECT_EQ(menuEx.error, "");
    // The MENUEX form goes through the same reader and gives the same kind of texts; its popup
    // also reports id 0.
    EXPECT_EQ(Shown(menuEx.texts), "2:FIX_EX_EDIT:0 2:FIX_EX_COPY:40004 2:FIX_EX_PASTE:40005 ");
}

TEST(ResourceTemplates, StringBlocksNumberTheirStrings)
{
    // Strings 100 and 101 lie in block 7 (ids 96..111), 120 in block 8.
    const auto seven = extract::ReadStringBlock(OwnResource(7, RT_STRING), 7);
    EXPECT_EQ(Shown(seven.texts), "3:FIX_STRING_FIRST:100 3:FIX_STRING_SECOND:101 ");
    const auto eight = extract::ReadStringBlock(OwnResource(8, RT_STRING), 8);
    EXPECT_EQ(Shown(eight.texts), "3:FIX_STRING_OTHER:120 ");
}

// Every cut of a real template, and random bytes, are read without reading past the end:
// a cut template says so, and gives no text that the whole one does not have.
TEST(ResourceTemplates, CutAndRandomTemplatesStaySafe)
{
    // Pairs each template with its reader, so one loop cuts all four; string blocks only get the
    // random bytes below.
    struct Source
    {
        std::string_view bytes;
        extract::TemplateRead (*read)(std::string_view);
    } const sources[] = {
        {OwnResource(IDD_FIXTURE_OLD, RT_DIALOG), extract::ReadDialogTemplate},
        {OwnResource(IDD_FIXTURE_EX, RT_DIALOG), extract::ReadDialogTemplate},
        {OwnResource(IDR_FIXTURE_MENU, RT_MENU), extract::ReadMenuTemplate},
        {OwnResource(IDR_FIXTURE_MENUEX, RT_MENU), extract::ReadMenuTemplate},
    };
    for (const Source& source : sources) {
        // The reading of the uncut template is the reference that every cut is compared with.
        const std::string whole = Shown(source.read(source.bytes).texts);
        // Templates end DWORD-aligned: up to three padding bytes may go unread.
        for (std::size_t length = 0; length + 4 <= source.bytes.size(); ++length) {
            // A copy of exactly `length` bytes, so that a read past it is a read past the heap block.
            const std::string cut(source.bytes.substr(0, length));
            const auto read = source.read(cut);
            // A menu's header alone is a menu without items.
            if (read.error.empty()) {
                // The only cut allowed to read without error is a menu of exactly four bytes, read
                // as no items; any other cut that reports success fails here.
                EXPECT_TRUE(source.read == extract::ReadMenuTemplate && length == 4 && read.texts.empty())
                    << "cut at " << length;
            }
            const std::string shown = Shown(read.texts);
            // This checks that the cut's rendering is a prefix of the whole one. Since each entry
            // ends in ":id ", a text or id cut short would not match, so a cut may only drop
            // trailing texts.
            EXPECT_EQ(whole.compare(0, shown.size(), shown), 0) << "cut at " << length << ": " << shown;
        }
    }
    // The seed is printed so that a failing run can be repeated by fixing it.
    const unsigned seed = std::random_device()();
    std::printf("random templates from seed %u\n", seed);
    std::mt19937 random(seed);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 199 bytes.
        std::string bytes(random() % 200, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 4 == 0 ? 0xFF : random() % 256);
        // The results are discarded: these rounds only check that no reader crashes or reads past
        // the buffer.
        extract::ReadDialogTemplate(bytes);
        extract::ReadMenuTemplate(bytes);
        extract::ReadStringBlock(bytes, 1);
    }
}

// Texts come first as "kind:text:line ", then each error as "error line: message ", so one
// expected string fixes the texts, their order and the diagnostics.
std::string ScriptShown(const extract::ScriptRead& read)
{
    std::string out;
    for (const extract::ScriptText& text : read.texts)
        out += std::to_string(static_cast<int>(text.kind)) + ":" + extract::Utf8Of(text.text) + ":" +
               std::to_string(text.line) + " ";
    for (const auto& [line, message] : read.errors)
        out += "error " + std::to_string(line) + ": " + message + " ";
    return out;
}

TEST(RcScript, ReadsEachStatementFormWithItsLine)
{
    const struct
    {
        const char* name;
        const wchar_t* script;
        const char* expected;
    } cases[] = {
        {"include, define with continuation, comments",
         L"#include \"a.h\"\n#define X \\\n  \"NOT\"\n// LTEXT \"NO\"\n/* \"NO\"\n*/ 1 DIALOG 0,0,1,1\nBEGIN LTEXT \"A\", 1, 0,0,1,1\nEND\n",
         "1:A:7 "},
        {"quotes and escapes", L"1 DIALOGEX 0,0,1,1 CAPTION \"T \"\"q\"\"\"\n{ PUSHBUTTON L\"a\\tb\\\\\", 1, 0,0,1,1 }",
         "0:T \"q\":1 1:a\tb\\:2 "},
        {"keywords in any case", L"1 dialog 0,0,1,1\nbegin\n ltext \"a\", 1, 0,0,1,1\nend", "1:a:3 "},
        {"image controls", L"1 DIALOG 0,0,1,1\nBEGIN\nICON \"IDI\", 1, 0,0\nCONTROL \"IDB\", 2, \"Static\", SS_BITMAP, 0,0,1,1\n"
                           L"CONTROL \"LBL\", 3, STATIC, SS_LEFT, 0,0,1,1\nCONTROL 5, 4, \"Static\", SS_ICON, 0,0,1,1\nEND",
         "1:LBL:5 "},
        {"a control's caption over two lines", L"1 DIALOG 0,0,1,1\nBEGIN\nCONTROL\n  \"C\", 3, \"Button\",\n  BS_PUSHBUTTON, 0,0,1,1\nEND",
         "1:C:4 "},
        {"menus and separators",
         L"1 MENU\nBEGIN\nPOPUP \"P\"\nBEGIN\nMENUITEM \"A\\tCtrl+A\", 1\nMENUITEM SEPARATOR\nMENUITEM \"B\", 2, GRAYED\nEND\nEND\n"
         L"2 MENUEX\nBEGIN\nMENUITEM \"\", 0, MFT_SEPARATOR\nMENUITEM \"OD\", 3, MFT_OWNERDRAW\nMENUITEM \"C\", 4\nEND",
         "2:P:3 2:A\tCtrl+A:5 2:B:7 2:C:14 "},
        {"string table", L"STRINGTABLE DISCARDABLE\nBEGIN\n  1, \"S1\"\n  2 L\"S2\"\nEND", "3:S1:3 3:S2:4 "},
        {"other resources are passed over",
         L"IDI ICON \"a.ico\"\n1 VERSIONINFO\nFILEVERSION 1,0,0,0\nBEGIN\nVALUE \"X\", \"Y\"\nEND\n"
         L"IDB BITMAP b.bmp\nIDR ACCELERATORS { \"^C\", 1 }\nLANGUAGE 9, 1\n1 DIALOG 0,0,1,1 { LTEXT \"D\", 1, 0,0,1,1 }",
         "1:D:10 "},
        {"a string without its end", L"1 DIALOG 0,0,1,1\nBEGIN\nLTEXT \"open, 1, 0,0,1,1\nLTEXT \"B\", 2, 0,0,1,1\nEND",
         "1:open, 1, 0,0,1,1:3 1:B:4 error 3: a string without its closing quote "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptShown(extract::ReadResourceScript(c.script)), c.expected) << c.name;
}

// Only the codes are shown, as "text:line "; ScanSource also lists every literal, which is checked
// after the table.
std::string SourceShown(const std::wstring& source, const std::vector<extract::Keyword>& keywords)
{
    std::string out;
    for (const extract::SourceLiteral& code : extract::ScanSource(source, keywords).codes)
        out += extract::Utf8Of(code.text) + ":" + std::to_string(code.line) + " ";
    return out;
}

TEST(SourceScan, TakesTheLiteralsOfTheCodeArgument)
{
    // Each keyword pairs a function name with the 1-based position of the argument that holds the
    // code, so ShowMessage takes its second argument and ignores the third.
    const std::vector<extract::Keyword> keywords = {{L"TranslateCode", 1}, {L"ShowMessage", 2}, {L"Text", 1}};
    const struct
    {
        const char* name;
        const wchar_t* source;
        const char* expected;
    } cases[] = {
        {"wide, narrow, macro", L"TranslateCode(L\"A\", 1, 0); TranslateCode(\"B\", 1, 0);\nTranslateCode(_T(\"C\"), id, 0);",
         "A:1 B:1 C:2 "},
        {"qualified and member calls", L"::TranslateCode(L\"A\",0,0); lang.Text(L\"B\"); p->Text(L\"C\");", "A:1 B:1 C:1 "},
        {"both sides of a condition", L"Text(ok ? L\"YES\" : L\"NO\")", "YES:1 NO:1 "},
        {"the second argument", L"ShowMessage(MB_OK, L\"MSG\", L\"not a code\");", "MSG:1 "},
        {"a variable gives nothing", L"CString Text(const wchar_t* code) { return TranslateCode(code, 0, 0); }", ""},
        {"comments and strings are no calls",
         L"// TranslateCode(L\"X\")\n/* TranslateCode(L\"Y\") */ s = L\"TranslateCode(L\\\"Z\\\")\"; c = '\"';\nText(L\"W\");",
         "W:3 "},
        {"adjacent literals join", L"Text(L\"AB\"\n     L\"CD\");", "ABCD:1 "},
        {"escapes and raw strings", L"Text(L\"a\\\"b\\x41\\u4E2D\"); Text(LR\"(r\"aw)\");", "a\"bA\xE4\xB8\xAD:1 r\"aw:1 "},
        {"a longer name is another function", L"MyTranslateCode(L\"A\"); TranslateCodeEx(L\"B\");", ""},
        {"an include line holds no code", L"#include \"Text(L\\\"X\\\").h\"\nText(L\"Y\");", "Y:2 "},
    };
    // Only literals count, and a keyword must match a whole name: a variable passed as the code,
    // or MyTranslateCode and TranslateCodeEx, give nothing.
    for (const auto& c : cases)
        EXPECT_EQ(SourceShown(c.source, keywords), c.expected) << c.name;

    // Every literal is listed as well, joined ones as one.
    const auto read = extract::ScanSource(L"a = L\"X\" L\"Y\"; b = \"Z\";", {});
    // With no keywords, both assignments still give their literals; the two adjacent ones form one
    // entry.
    ASSERT_EQ(read.literals.size(), 2u);
    EXPECT_EQ(read.literals[0].text, L"XY");
    EXPECT_EQ(read.literals[1].text, L"Z");

    extract::Keyword keyword;
    // The form is Name:N with a positive N; without a colon, as the other calls show, the argument
    // is 1.
    EXPECT_TRUE(extract::ParseKeyword(L"ShowMessage:2", keyword));
    EXPECT_EQ(keyword.argument, 2u);
    // Rejected: an empty text, a missing name, a missing, zero or non-numeric number, and a space
    // in the name.
    for (const wchar_t* bad : {L"", L":2", L"A:", L"A:0", L"A:x", L"A B"})
        EXPECT_FALSE(extract::ParseKeyword(bad, keyword)) << extract::Utf8Of(bad);
}

TEST(CodeSet, CodesFollowTheTranslationsRules)
{
    EXPECT_EQ(extract::CodeOfCaption(L""), std::nullopt);
    // The code is the whole caption, spaces and ampersand kept, because the lookup uses the
    // caption unchanged; only an empty caption gives no code.
    EXPECT_EQ(extract::CodeOfCaption(L" &Open "), std::wstring(L" &Open "));  // whole, as looked up
    EXPECT_EQ(extract::CodeOfCaption(L"..."), std::wstring(L"..."));
    EXPECT_EQ(extract::CodeOfMenuText(L"MENU_OPEN\tCtrl+O"), std::wstring(L"MENU_OPEN"));
    // A menu text's code is what stands before the tab, so nothing before it means no code.
    EXPECT_EQ(extract::CodeOfMenuText(L"\tCtrl+O"), std::nullopt);

    extract::CodeSet set;
    set.Add(L"B", "x.rc:2");
    set.Add(L"A", "x.rc:3");
    // Adding the same reference twice keeps it once; a new reference for a known code is appended
    // to that code's list.
    set.Add(L"B", "x.rc:2");
    set.Add(L"B", "y.cpp:9");
    ASSERT_EQ(set.Size(), 2u);
    // Codes keep the order in which they were first added: B comes first although A sorts before
    // it.
    EXPECT_EQ(set.Codes()[0].code, L"B");
    EXPECT_EQ(set.Codes()[0].references, (std::vector<std::string>{"x.rc:2", "y.cpp:9"}));
}

// The library's codes as the CLI knows them are those of the library's own language files.
TEST(CodeSet, LibraryCodesAreTheLibrarysLanguageFileCodes)
{
    // The file is opened in binary mode, so the CR of each CRLF stays in the line and is removed
    // by hand below.
    std::ifstream file(TQ_LIBRARY_LANGUAGE_FILE, std::ios::binary);
    ASSERT_TRUE(file) << TQ_LIBRARY_LANGUAGE_FILE;
    std::set<std::wstring> inFile;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A header is a line longer than two characters between '[' and ']', so "[]" is skipped;
        // the name between the brackets is UTF-8 and is widened before comparing.
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            inFile.insert(extract::WideOfUtf8(line.substr(1, line.size() - 2)));
    }
    // Both sides are compared as sets, so order and repeated codes do not matter.
    const std::set<std::wstring> known(extract::LibraryCodes().begin(), extract::LibraryCodes().end());
    EXPECT_EQ(known, inFile);
}

}  // namespace
