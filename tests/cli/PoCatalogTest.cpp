// SPDX-License-Identifier: MIT
// The PO text core: reading (entries, escapes, comments, errors with their lines), writing,
// and the language-file pieces (CR LF <-> "\n", main id, header lines).
#include "PoCatalog.h"
#include "PoLanguageFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Joins the errors as "line: message", one per line, so a failed assertion prints every parse
// error and not just how many there were.
std::string Errors(const std::vector<po::Error>& errors)
{
    std::string text;
    for (const po::Error& error : errors)
        text += std::to_string(error.line) + ": " + error.message + "\n";
    return text;
}

TEST(PoCatalog, ReadsEntriesEscapesAndComments)
{
    const std::string text =
        "# a header comment\n"
        "msgid \"\"\n"
        "msgstr \"\"\n"
        "\"Language: zh_CN\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "# translator note\n"
        "#. extracted\n"
        "#: en-US.ini:3\n"
        "#, fuzzy, c-format\n"
        "#| msgid \"old\"\n"
        "msgctxt \"IDS_TITLE\"\n"
        "msgid \"Title\"\n"
        "msgstr \"\\u6807\"\n";
    // The same catalog is parsed into again below; the checks there expect only what the second
    // text holds.
    po::Catalog catalog;
    const auto errors = po::Parse(text, catalog);
    ASSERT_EQ(errors.size(), 1u) << Errors(errors);  // \u is no PO escape
    EXPECT_EQ(errors[0].line, 14u);

    const std::string good =
        "msgid \"\"\n"
        "msgstr \"\"\r\n"  // CR LF line ends are read too
        "\"Language: zh_CN\\n\"\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
        "\n"
        "# translator note\n"
        "#: en-US.ini:3\n"
        "#, c-format, fuzzy\n"
        "msgctxt \"IDS_TITLE\"\n"
        "msgid \"Title\"\n"
        "msgstr \"\xE6\xA0\x87\\t\\\"q\\\"\\\\\\101\\x42\"\n"
        "\n"
        "msgctxt \"IDS_WELCOME\"\n"
        "msgid \"\"\n"
        "\"Welcome\\n\"\n"
        "\"to the program\"\n"
        "msgstr \"\"\n";
    const auto none = po::Parse(good, catalog);
    ASSERT_TRUE(none.empty()) << Errors(none);
    // The header's line is that of its msgid "", and the field lookup matches "language" against
    // the written "Language" regardless of case.
    EXPECT_EQ(catalog.headerLine, 1u);
    EXPECT_EQ(catalog.HeaderField("language"), "zh_CN");
    // CharsetOf takes the charset= value out of the Content-Type field.
    EXPECT_EQ(po::CharsetOf(catalog.HeaderField("Content-Type")), "UTF-8");
    ASSERT_EQ(catalog.entries.size(), 2u);
    const po::Entry& title = catalog.entries[0];
    EXPECT_EQ(title.line, 6u);
    EXPECT_EQ(title.context, "IDS_TITLE");
    EXPECT_EQ(title.str, "\xE6\xA0\x87\t\"q\"\\AB");
    // Fuzzy is found in the flag list even when it is not the first flag.
    EXPECT_TRUE(title.fuzzy);
    // References and comments are stored without their "#:" and "# " markers.
    EXPECT_EQ(title.references, std::vector<std::string>{"en-US.ini:3"});
    EXPECT_EQ(title.comments, std::vector<std::string>{"translator note"});
    // Continuation pieces are joined with no separator; the break comes only from the \n escape
    // inside the first piece.
    EXPECT_EQ(catalog.entries[1].id, "Welcome\nto the program");
    EXPECT_TRUE(catalog.entries[1].str.empty());
    EXPECT_FALSE(catalog.entries[1].fuzzy);
}

TEST(PoCatalog, BadInputIsReportedWithItsLines)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::size_t line;  // of the first error (the ones after it may follow from it)
    };
    const std::string ok = "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\"\n\n";
    const Case cases[] = {
        {"duplicate msgctxt", ok + "msgctxt \"A\"\nmsgid \"b\"\nmsgstr \"y\"\n", 5},
        {"plural entry", ok + "msgctxt \"B\"\nmsgid \"b\"\nmsgid_plural \"bs\"\nmsgstr[0] \"y\"\nmsgstr[1] \"z\"\n", 7},
        {"msgstr[n] alone", ok + "msgctxt \"B\"\nmsgid \"b\"\nmsgstr[0] \"y\"\n", 7},
        {"no msgctxt", ok + "msgid \"b\"\nmsgstr \"y\"\n", 5},
        {"unclosed string", ok + "msgctxt \"B\"\nmsgid \"b\nmsgstr \"y\"\n", 6},
        {"text after the quote", ok + "msgctxt \"B\"\nmsgid \"b\" x\nmsgstr \"y\"\n", 6},
        {"not a PO line", ok + "hello\n", 5},
        {"continuation without keyword", "\"x\"\n" + ok, 1},
        {"msgstr without msgid", ok + "msgctxt \"B\"\nmsgstr \"y\"\n", 6},
        {"entry without msgstr", ok + "msgctxt \"B\"\nmsgid \"b\"\n", 5},
        {"not UTF-8", ok + "msgctxt \"B\"\nmsgid \"\xC3\x28\"\nmsgstr \"y\"\n", 6},
        {"overlong UTF-8", ok + "msgctxt \"B\"\nmsgid \"\xC0\xAF\"\nmsgstr \"y\"\n", 6},
        {"NUL byte", ok + "msgctxt \"B\"\nmsgid \"b\"\nmsgstr \"y" + std::string(1, '\0') + "\"\n", 7},
        {"bad escape", ok + "msgctxt \"B\"\nmsgid \"\\q\"\nmsgstr \"y\"\n", 6},
        {"octal beyond a byte", ok + "msgctxt \"B\"\nmsgid \"\\777\"\nmsgstr \"y\"\n", 6},
        {"two headers", "msgid \"\"\nmsgstr \"\"\n\nmsgid \"\"\nmsgstr \"\"\n", 4},
        {"msgctxt after msgid", "msgid \"b\"\nmsgctxt \"B\"\nmsgstr \"y\"\n", 2},
    };
    for (const Case& c : cases) {
        po::Catalog catalog;
        const auto errors = po::Parse(c.text, catalog);
        ASSERT_FALSE(errors.empty()) << c.name;
        EXPECT_EQ(errors.front().line, c.line) << c.name << "\n" << Errors(errors);
        // The entry before the bad one is read whole all the same.
        if (c.text.rfind(ok, 0) == 0) {
            EXPECT_TRUE(!catalog.entries.empty() && catalog.entries[0].str == "x") << c.name;
        }
    }
}

TEST(PoCatalog, ObsoleteEntriesArePassedOverAndCounted)
{
    // If these "#~" blocks were active, the first would repeat context A and the second would lack
    // a msgctxt, both errors. As obsolete blocks they are neither errors nor entries.
    const std::string text =
        "msgctxt \"A\"\nmsgid \"a\"\nmsgstr \"x\"\n\n"
        "#~ msgctxt \"A\"\n#~ msgid \"a\"\n#~ msgstr \"old\"\n\n"
        "#~ msgid \"gone\"\n#~ msgstr \"weg\"\n\n"
        "msgctxt \"B\"\nmsgid \"b\"\nmsgstr \"y\"\n";
    po::Catalog catalog;
    const auto errors = po::Parse(text, catalog);
    ASSERT_TRUE(errors.empty()) << Errors(errors);
    // Counts obsolete blocks, not lines: two blocks of three lines each give 2.
    EXPECT_EQ(catalog.obsolete, 2u);
    ASSERT_EQ(catalog.entries.size(), 2u);
    EXPECT_EQ(catalog.entries[1].context, "B");
    EXPECT_EQ(catalog.entries[1].line, 12u);
}

// Every byte string that is UTF-8 survives writing and reading, in every field; generated
// from a printed seed, with the characters that need escapes made frequent.
TEST(PoCatalog, WriteThenParseGivesTheSameCatalog)
{
    // A fresh seed each run, printed with every failure, so a failing round can be replayed by
    // fixing the seed here.
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    // The pieces cover the bytes that need escapes or line splitting: CR, LF, CR LF, tab, quote,
    // backslash, control bytes, '#', keyword text, brackets and multi-byte sequences.
    const std::vector<std::string> pieces = {"a", "Z", " ", "\n", "\r", "\r\n", "\t", "\"", "\\", "\x01", "\x7F",
                                             "%s", "#", "msgid", "\xE4\xB8\xAD", "\xF0\x9F\x98\x80", "[", "]"};
    // Joins between 0 and most pieces (the modulo is by most + 1), so any field may come out
    // empty.
    const auto make = [&](std::size_t most) {
        std::string text;
        for (std::size_t n = random() % (most + 1); n > 0; --n)
            text += pieces[random() % pieces.size()];
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        po::Catalog catalog;
        catalog.header = {{"Language", "ru_RU"}, {"Content-Type", "text/plain; charset=UTF-8"}};
        for (int i = 0, count = static_cast<int>(random() % 6); i < count; ++i) {
            po::Entry entry;
            // The "C" + index prefix keeps contexts distinct within a catalog (index is below 6,
            // so one digit), since a repeated msgctxt is a parse error.
            entry.context = "C" + std::to_string(i) + make(3);
            entry.id = make(8);
            entry.str = make(8);
            entry.fuzzy = random() % 2;
            entry.references = {"file.ini:" + std::to_string(i)};
            catalog.entries.push_back(entry);
        }
        const std::string text = po::Write(catalog);
        po::Catalog back;
        const auto errors = po::Parse(text, back);
        ASSERT_TRUE(errors.empty()) << "seed " << seed << "\n" << Errors(errors) << text;
        EXPECT_EQ(back.header, catalog.header) << "seed " << seed;
        ASSERT_EQ(back.entries.size(), catalog.entries.size()) << "seed " << seed << "\n" << text;
        for (std::size_t i = 0; i < back.entries.size(); ++i) {
            EXPECT_EQ(back.entries[i].context, catalog.entries[i].context) << "seed " << seed;
            EXPECT_EQ(back.entries[i].id, catalog.entries[i].id) << "seed " << seed;
            EXPECT_EQ(back.entries[i].str, catalog.entries[i].str) << "seed " << seed;
            EXPECT_EQ(back.entries[i].fuzzy, catalog.entries[i].fuzzy) << "seed " << seed;
            EXPECT_EQ(back.entries[i].references, catalog.entries[i].references) << "seed " << seed;
        }
    }
}

TEST(PoCatalog, MultiLineStringsAreWrittenOnePiecePerLine)
{
    // A string with an inner line break starts with an empty "" and then gives one quoted piece
    // per line, each ending after its \n. A single trailing break stays on the keyword's line.
    EXPECT_EQ(po::Quote("msgid", "one\ntwo"), "msgid \"\"\n\"one\\n\"\n\"two\"\n");
    EXPECT_EQ(po::Quote("msgid", "one\n"), "msgid \"one\\n\"\n");
    // Control bytes without a named escape are written as three octal digits, as \x02 becomes
    // \002.
    EXPECT_EQ(po::Quote("msgstr", "a\"b\\c\td\x02"), "msgstr \"a\\\"b\\\\c\\td\\002\"\n");
}

TEST(PoLanguageFile, LineBreaksMapBetweenCrLfAndNewline)
{
    // Each case gives the file text, its PO form from ToPoText, and what FromPoText makes of that
    // PO form.
    const struct
    {
        const char* file;
        const char* po;
        const char* back;
    } cases[] = {
        {"Welcome\r\nto the program", "Welcome\nto the program", "Welcome\r\nto the program"},
        {"a\r\n\r\nb", "a\n\nb", "a\r\n\r\nb"},
        {"lone\rcr", "lone\rcr", "lone\rcr"},
        {"lone\nlf", "lone\nlf", "lone\r\nlf"},  // only a bare-LF file has one; it comes back CR LF
        {"\r\r\n", "\r\n", "\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(po::ToPoText(c.file), c.po) << c.file;
        EXPECT_EQ(po::FromPoText(po::ToPoText(c.file)), c.back) << c.file;
    }
}

TEST(PoLanguageFile, MainIdAndHeaderLines)
{
    // Section and key names match regardless of case, and spaces around the key and the value are
    // trimmed. A MAINID outside [DICTIONARY_MAINID] is ignored, as the [A] one in the second case
    // shows.
    EXPECT_EQ(po::MainIdOf("[DICTIONARY_MAINID]\r\nMAINID=2052\r\n[A]\r\n1=a\r\n"), 2052ul);
    EXPECT_EQ(po::MainIdOf("[A]\r\nMAINID=1\r\n[dictionary_mainid]\r\n mainid = 1033 \r\n"), 1033ul);
    // 4294967296 is one past the largest 32-bit value, so it is refused like the trailing "12a"
    // and a file with no main-id section.
    EXPECT_EQ(po::MainIdOf("[DICTIONARY_MAINID]\r\nMAINID=4294967296\r\n"), std::nullopt);
    EXPECT_EQ(po::MainIdOf("[DICTIONARY_MAINID]\r\nMAINID=12a\r\n"), std::nullopt);
    EXPECT_EQ(po::MainIdOf("[A]\r\n1=a\r\n"), std::nullopt);
    // A new file made for a main id must read that id back.
    EXPECT_EQ(po::MainIdOf(po::NewLanguageFile(1049)), 1049ul);

    const auto lines = po::HeaderLines("[DICTIONARY_MAINID]\r\nMAINID=1\r\n[A]\r\n1=a\r\n[B]\r\n1=b\r\n[A]\r\n1=c\r\n");
    EXPECT_EQ(lines.at("A"), 7u);  // the later section is the one read
    EXPECT_EQ(lines.at("B"), 5u);
}

TEST(PoLanguageFile, PluralForms)
{
    EXPECT_EQ(po::PluralFormsOf(2052), "nplurals=1; plural=0;");
    EXPECT_EQ(po::PluralFormsOf(1041), "nplurals=1; plural=0;");
    EXPECT_EQ(po::PluralFormsOf(1031), "nplurals=2; plural=(n != 1);");
    // Only the nplurals part is compared for this main id.
    EXPECT_EQ(po::PluralFormsOf(1049).substr(0, 11), "nplurals=3;");
}

}  // namespace
