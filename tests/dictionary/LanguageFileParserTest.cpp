// SPDX-License-Identifier: MIT
// The byte-level reading of language files (cutting into chunks, walking sections,
// collecting texts) on plain byte strings, decoded with a fixed code page.
#include "LanguageFileParser.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;
using Texts = std::map<std::wstring, std::wstring>;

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

// Records every text in order, the final table (a later text of a code wins), and what
// it was told to reserve before the first text.
class RecordingSink final : public tqdict::TextSink
{
public:
    void Reserve(size_t sections) override
    {
        reservedBeforeFirstText = stored.empty();
        reserved.push_back(sections);
    }
    void Store(const std::wstring& code, const std::wstring& text) override
    {
        stored.push_back(code);
        texts[code] = text;
    }
    std::vector<std::wstring> stored;
    Texts texts;
    std::vector<size_t> reserved;
    bool reservedBeforeFirstText = false;
};

Bytes Cut(const Bytes& file)
{
    std::vector<unsigned char> out(file.size() + 1, 0xEE);
    size_t n = tqdict::CutIntoChunks(reinterpret_cast<const unsigned char*>(file.data()), file.size(), out.data());
    EXPECT_EQ(0xEE, out[file.size()]) << "wrote past the copy";
    return Bytes(reinterpret_cast<const char*>(out.data()), n);
}

RecordingSink Collect(const Bytes& file, UINT codePage = 1252)
{
    Bytes copy = Cut(file);
    CodePageDecoder decoder(codePage);
    RecordingSink sink;
    tqdict::CollectTexts(reinterpret_cast<const unsigned char*>(copy.data()), copy.size(), decoder, sink);
    return sink;
}

const Bytes kWorkedExample =
    "[DICTIONARY_MAINID]\r\n"
    "MAINID=2052\r\n"
    "[MSG_WELCOME]\r\n"
    "1=Welcome\r\n"
    "to the program\r\n"
    "[BTN_CLOSE]\r\n"
    "1 = Close \r\n";

TEST(LanguageFileParser, CutsTheWorkedExampleIntoItsSixChunks)
{
    using namespace std::string_literals;
    EXPECT_EQ("[DICTIONARY_MAINID]\0MAINID=2052\0[MSG_WELCOME]\0"
              "1=Welcome\r\nto the program\0[BTN_CLOSE]\0"
              "1 = Close \r\n"s,
              Cut(kWorkedExample));
}

TEST(LanguageFileParser, ReadsExactlyTheTwoTextsOfTheWorkedExample)
{
    RecordingSink sink = Collect(kWorkedExample);
    EXPECT_EQ((std::vector<std::wstring>{L"MSG_WELCOME", L"BTN_CLOSE"}), sink.stored);
    EXPECT_EQ((Texts{{L"MSG_WELCOME", L"Welcome\r\nto the program"}, {L"BTN_CLOSE", L"Close"}}), sink.texts);
}

struct CutCase
{
    const char* name;
    Bytes file;
    Bytes copy;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutIntoChunks : public testing::TestWithParam<CutCase> {};

TEST_P(CutIntoChunks, ReplacesOnlyTheLineEndsAroundHeaders)
{
    EXPECT_EQ(GetParam().copy, Cut(GetParam().file));
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Bytes, CutIntoChunks,
    testing::Values(
        CutCase{"Empty", "", ""},
        CutCase{"CrLfAtStartBeforeHeader", "\r\n[A]"s, "\0[A]"s},
        CutCase{"CrLfAtStartBeforeText", "\r\nx"s, "\r\nx"s},
        CutCase{"CrLfAtEndAfterBracket", "[A]\r\n"s, "[A]\0"s},
        CutCase{"CrLfAtEndAfterText", "x\r\n"s, "x\r\n"s},
        CutCase{"LoneCrAndLf", "]\r[\n["s, "]\r[\n["s},
        CutCase{"CrCrLfBeforeHeader", "x\r\r\n[A]"s, "x\r\0[A]"s},
        CutCase{"SpaceAfterBracket", "[A] \r\n1=x"s, "[A] \r\n1=x"s},
        CutCase{"TwoCutsInARow", "[A]\r\n\r\n[B]"s, "[A]\0\0[B]"s},
        CutCase{"TrailByte5DAtLineEnd", "1=\x81\x5D\r\nmore"s, "1=\x81\x5D\0more"s}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

struct FileCase
{
    const char* name;
    Bytes file;
    UINT codePage;
    Texts texts;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class CollectTexts : public testing::TestWithParam<FileCase> {};

TEST_P(CollectTexts, GivesExactlyTheseTexts)
{
    EXPECT_EQ(GetParam().texts, Collect(GetParam().file, GetParam().codePage).texts);
}

Bytes Utf16(const std::wstring& text)
{
    Bytes bytes = "\xFF\xFE"s;
    for (wchar_t ch : text) {
        bytes += static_cast<char>(ch & 0xFF);
        bytes += static_cast<char>(ch >> 8);
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, CollectTexts,
    testing::Values(
        // The header chunk runs on to the next cut; its code is all of it after the '['.
        FileCase{"HeaderWithSpaceAfterBracket", "[A] \r\n1=x]\r\n1=z\r\n[B]\r\n1=y\r\n", 1252,
                 {{L"A] \r\n1=x", L"z"}, {L"B", L"y"}}},
        FileCase{"BareLfLineEnds", "[A]\n1=x\n[B]\n1=y\n", 1252, {}},
        FileCase{"EmptyCode", "[]\r\n1=x\r\n[B]\r\n1=y\r\n", 1252, {{L"B", L"y"}}},
        FileCase{"MainIdSectionInMixedCase", "[dictionary_MainID]\r\n1=x\r\n[B]\r\n1=y\r\n", 1252, {{L"B", L"y"}}},
        FileCase{"CodeInTwoSectionsKeepsTheLater", "[A]\r\n1=x\r\n[B]\r\n1=y\r\n[A]\r\n1=z\r\n", 1252,
                 {{L"A", L"z"}, {L"B", L"y"}}},
        // A text line ending in ']' ends the chunk: later lines without '=' are ignored, a
        // later 1= replaces the text.
        FileCase{"TextLineEndingInBracket", "[A]\r\n1=one]\r\nno equals]\r\n1=two\r\n[B]\r\n1=b]\r\nlost\r\n", 1252,
                 {{L"A", L"two"}, {L"B", L"b]"}}},
        FileCase{"CommentChunkTakesTheEntryWithIt", "[A]\r\n;note\r\n1=x\r\n[B]\r\n;note]\r\n1=y\r\n", 1252,
                 {{L"B", L"y"}}},
        FileCase{"CrLfAtTheVeryStart", "\r\n[A]\r\n1=x\r\n", 1252, {{L"A", L"x"}}},
        FileCase{"DoubleByteTrailByte5DEndsTheLine", "[A]\r\n1=\x81\x5D\r\n2=more\r\n[B]\r\n1=b\r\n", 936,
                 {{L"A", L"\u4E5A"}, {L"B", L"b"}}},
        FileCase{"SpacesAroundNameAndText", "[A]\r\n 1 =  abc \r\n", 1252, {{L"A", L"abc"}}},
        FileCase{"OtherEntriesAreNoTextAndLaterEqualsSignsStay", "[A]\r\nX=1\r\n[B]\r\n1=b=c\r\n", 1252, {{L"B", L"b=c"}}},
        FileCase{"Utf16File", Utf16(L"[A]\r\n1=x\r\n"), 1252, {}},
        FileCase{"EmptyFile", "", 1252, {}},
        FileCase{"NulBytesEndChunks", "[A]\r\n1=x\0y\r\n[B]\r\n1=b"s, 1252, {{L"A", L"x"}, {L"B", L"b"}}},
        FileCase{"TextsBeforeTheFirstHeaderArePassedOver", "1=x\r\nfoo\r\n[A]\r\n1=a", 1252, {{L"A", L"a"}}},
        // A section without its own entry is no text: it must not take the text of the
        // section before it.
        FileCase{"SectionWithoutEntryIsNotStored", "[A]\r\n1=x\r\n[B]\r\nname=y\r\n[C]\r\n[D]\r\n1=d", 1252,
                 {{L"A", L"x"}, {L"D", L"d"}}},
        FileCase{"SectionWhoseEntryFollowsAnEmptyChunk", "[A]\r\n1=x\r\n[B]\r\n\0\r\n1=y\r\n"s, 1252,
                 {{L"A", L"x"}}}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// ParseOneSection leaves what it did not find untouched and stops at the next header.
// The sink sizes its storage from this count, once: it must come first and cover every
// text, headers of skipped sections (the main id's, an empty code, a repeated code) included.
TEST(LanguageFileParser, TellsTheSinkOnceBeforeTheFirstTextHowManySectionsThereAre)
{
    RecordingSink worked = Collect(kWorkedExample);
    EXPECT_EQ(std::vector<size_t>{3}, worked.reserved);
    EXPECT_TRUE(worked.reservedBeforeFirstText);

    RecordingSink skipped = Collect("[DICTIONARY_MAINID]\r\nMAINID=1\r\n[]\r\n1=a\r\n[A]\r\n1=b\r\n"
                                    "[A]\r\n1=c\r\n[B]\r\nno entry\r\n");
    EXPECT_EQ(std::vector<size_t>{5}, skipped.reserved);
    EXPECT_EQ(2u, skipped.stored.size());

    EXPECT_EQ(std::vector<size_t>{0}, Collect("no header at all\r\n1=x\r\n").reserved);
}

TEST(LanguageFileParser, WalksOneSectionAtATime)
{
    Bytes copy = Cut(kWorkedExample);
    auto begin = reinterpret_cast<const unsigned char*>(copy.data());
    auto end = begin + copy.size();
    CodePageDecoder decoder(1252);

    tqdict::SectionFound first;
    const unsigned char* next = tqdict::ParseOneSection(begin, end, L"1", decoder, first);
    EXPECT_TRUE(first.hasSection);
    EXPECT_EQ(L"DICTIONARY_MAINID", first.section);
    EXPECT_FALSE(first.hasValue);
    EXPECT_EQ(copy.find("[MSG_WELCOME]"), static_cast<size_t>(next - begin));

    tqdict::SectionFound mainId;
    tqdict::ParseOneSection(begin, end, L"mainid", decoder, mainId);
    EXPECT_EQ(L"2052", mainId.value);

    tqdict::SectionFound last;
    next = tqdict::ParseOneSection(begin + copy.find("[BTN_CLOSE]"), end, L"1", decoder, last);
    EXPECT_EQ(L"BTN_CLOSE", last.section);
    EXPECT_EQ(L"Close", last.value);
    EXPECT_EQ(end, next);

    // No header before the end: nothing found, the walk ends at the end.
    Bytes noHeader = "junk\0more"s;
    auto b = reinterpret_cast<const unsigned char*>(noHeader.data());
    tqdict::SectionFound none;
    EXPECT_EQ(b + noHeader.size(), tqdict::ParseOneSection(b, b + noHeader.size(), L"1", decoder, none));
    EXPECT_FALSE(none.hasSection);
    // An empty chunk is stepped over on its own.
    Bytes emptyFirst = "\0[A]\0001=a"s;
    auto e = reinterpret_cast<const unsigned char*>(emptyFirst.data());
    tqdict::SectionFound afterEmpty;
    EXPECT_EQ(e + 1, tqdict::ParseOneSection(e, e + emptyFirst.size(), L"1", decoder, afterEmpty));
    EXPECT_FALSE(afterEmpty.hasSection);
}

// FindNul reads eight bytes at a time: over generated strings of the bytes that trouble
// such tricks (0x01, 0x7F, 0x80, 0xFF beside NULs), at every start and length, it must
// answer what a byte-by-byte search answers.
TEST(FindNul, AgreesWithMemchrOverGeneratedBytes)
{
    unsigned seed = std::random_device{}();
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const unsigned char kBytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, 0x5D, 'a'};
    for (int round = 0; round < 2000; ++round) {
        std::vector<unsigned char> bytes(1 + random() % 40);
        // Few NULs in most strings, so that the word-wide steps run.
        bool sparse = random() % 2 == 0;
        for (unsigned char& b : bytes) {
            b = kBytes[random() % (sizeof kBytes)];
            if (sparse && b == 0 && random() % 8 != 0)
                b = 0x80;
        }
        for (size_t first = 0; first <= bytes.size(); ++first) {
            const unsigned char* begin = bytes.data() + first;
            const unsigned char* end = bytes.data() + bytes.size();
            const void* nul = std::memchr(begin, 0, static_cast<size_t>(end - begin));
            const unsigned char* expected = nul != nullptr ? static_cast<const unsigned char*>(nul) : end;
            ASSERT_EQ(expected - begin, tqdict::FindNul(begin, end) - begin)
                << "seed " << seed << ", round " << round << ", from byte " << first;
        }
    }
}

}  // namespace
