// SPDX-License-Identifier: MIT
// The check reads language files with a parser of its own; these byte strings show that it
// finds the same texts as the library's dictionary, so its line numbers point at what the
// dictionary really does.
#include "LanguageFileCheck.h"
#include "PlatformCodePages.h"
#include "TqbaseProcess.h"

#include <TQBase.h>
#include <TempFolder.h>

#include <gtest/gtest.h>

namespace {

CString Decode(const std::string& bytes)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(length > 0 ? length : 0, L'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return CString(text.c_str(), static_cast<int>(text.size()));
}

// ASCII only: both readers then decode alike whatever this process's code page is.
const std::string kFiles[] = {
    // The format's worked example.
    "[DICTIONARY_MAINID]\r\nMAINID=2052\r\n[MSG_WELCOME]\r\n1=Welcome\r\nto the program\r\n[BTN_CLOSE]\r\n1 = Close \r\n",
    "[DICTIONARY_MAINID]\r\nMAINID=1\r\n[A] \r\n1=swallowed\r\n[B]\r\n1=b\r\n",
    "[X]\r\n1=first\r\n[Y]\r\nnone\r\n[X]\r\n1=second\r\n[Z]\r\n; note\r\n1=commented\r\n",
    "[T]\r\n1=See [Help]\r\nlost\r\n1=again]\r\n[U]\r\n 1 =  abc \r\n[dictionary_mainid]\r\n1=not a text\r\n",
    "\r\n[A]\r\n1=x\r\n[]\r\n1=empty code\r\n[B]\r\n2=other name\r\n[C]",
    "[DICTIONARY_MAINID]\nMAINID=1\n[A]\n1=bare\n",
    std::string("[A]\r\n1=nul\0after\r\n[B]\r\n1=b\r\n", 29),
};

class ReaderAgreement : public testing::TestWithParam<std::string>
{};

TEST_P(ReaderAgreement, CheckFindsTheDictionarysTexts)
{
    const std::string& bytes = GetParam();
    TempFolder folder;
    folder.WriteBytes(L"lang.ini", bytes.data(), bytes.size());
    CTQDictionary dictionary(folder.File(L"lang.ini"), 1);

    const auto texts = dictcheck::ReadTexts(bytes);
    for (const auto& [code, text] : texts)
        EXPECT_EQ(dictionary.Translate(Decode(code), 0, 1), Decode(text)) << "code " << code;

    // Sections the check finds without a text are not in the dictionary either.
    std::size_t withoutText = 0;
    const cli::PlatformCodePages codePages;
    for (const auto& finding : dictcheck::CheckLanguageFile("lang.ini", bytes, codePages)) {
        if (finding.problem != dictcheck::Problem::NoTextEntry || texts.count(finding.code))
            continue;
        ++withoutText;
        EXPECT_EQ(dictionary.Translate(Decode(finding.code), 0, 1), Decode(finding.code)) << "code " << finding.code;
    }
    EXPECT_GT(texts.size() + withoutText, 0u) << "nothing compared";
}

INSTANTIATE_TEST_SUITE_P(ByteStrings, ReaderAgreement, testing::ValuesIn(kFiles));

}  // namespace

namespace {

// The same byte strings through the check and through the dictionary itself: the texts
// (decoded in this process's code page, as the dictionary decodes them) and the main id
// must be the same. Non-ASCII bytes and the profile API's number rules included.
struct AgreementCase
{
    const char* name;
    std::string bytes;
};

const AgreementCase kAgreementCases[] = {
    {"NoteAfterMainId", "[DICTIONARY_MAINID]\r\nMAINID=1033 ; English (United States)\r\n[A]\r\n1=a\r\n"},
    {"FirstMainIdSectionWithoutEntry", "[DICTIONARY_MAINID]\r\n[A]\r\n1=a\r\n[DICTIONARY_MAINID]\r\nMAINID=5\r\n"},
    {"QuotedMainId", "[DICTIONARY_MAINID]\r\nMAINID=\"7\"\r\n[A]\r\n1=a\r\n"},
    {"HexMainId", "[DICTIONARY_MAINID]\r\nMAINID=0x10\r\n[A]\r\n1=a\r\n"},
    {"UpperCaseHexPrefix", "[DICTIONARY_MAINID]\r\nMAINID=0X10\r\n[A]\r\n1=a\r\n"},
    {"NegativeMainId", "[DICTIONARY_MAINID]\r\nMAINID=-2\r\n[A]\r\n1=a\r\n"},
    {"LettersAfterDigits", "[DICTIONARY_MAINID]\r\nMAINID=12abc\r\n[A]\r\n1=a\r\n"},
    {"EmptyMainId", "[DICTIONARY_MAINID]\r\nMAINID=   \r\n[A]\r\n1=a\r\n"},
    {"WrappingMainId", "[DICTIONARY_MAINID]\r\nMAINID=4294967297\r\n[A]\r\n1=a\r\n"},
    {"SpacedLowerCaseEntry", "[dictionary_mainid]\r\n  mainid =  99  \r\n[A]\r\n1=a\r\n"},
    {"SecondMainIdEntry", "[DICTIONARY_MAINID]\r\nMAINID=8\r\nMAINID=9\r\n[A]\r\n1=a\r\n"},
    {"NonAsciiSpacesAroundNameAndText",
     "[DICTIONARY_MAINID]\r\nMAINID=1\r\n[A]\r\n1\xA1\xA1=x\r\n[B]\r\n1=\xA0y\xA0\r\n[C]\r\n\xA0" "1=z\r\n"},
    {"TextsBelowBracketLinesAndComments",
     "[DICTIONARY_MAINID]\r\nMAINID=2\r\n[A]\r\n1=See [Help]\r\n1=Other\r\n[B]\r\n1=OK\r\n; note\r\n[C]\r\n; c\r\n1=x\r\n"},
    {"IndentedHeader", "[DICTIONARY_MAINID]\r\nMAINID=3\r\n[OK]\r\n1=OK\r\n  [CANCEL]\r\n1=Cancel\r\n"},
    {"DoubleByteTexts", "[DICTIONARY_MAINID]\r\nMAINID=2052\r\n[A]\r\n1=\xD6\xD0\xCE\xC4\r\n[\xD6\xD0]\r\n1=\xB5\x5D\r\nx\r\n"},
};

void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

class CheckAndDictionary : public testing::TestWithParam<AgreementCase>
{};

TEST_P(CheckAndDictionary, ReadTheSameTextsAndMainId)
{
    const std::string& bytes = GetParam().bytes;
    TempFolder folder;
    folder.WriteBytes(L"lang.ini", bytes.data(), bytes.size());
    CTQDictionary dictionary(folder.File(L"lang.ini"), 1);

    const unsigned long mainId = dictcheck::ReadProfileMainId(bytes);
    EXPECT_FALSE(dictionary.GetDicFileName(mainId).IsEmpty()) << "the dictionary did not file it under " << mainId;

    const cli::PlatformCodePages codePages;
    const auto texts = dictcheck::ReadDecodedTexts(bytes, 0, codePages);
    EXPECT_FALSE(texts.empty()) << "nothing compared";
    for (const auto& [code, text] : texts) {
        const CString dictionaryText = dictionary.Translate(CString(code.c_str()), mainId, 0);
        EXPECT_TRUE(std::wstring(dictionaryText.GetString()) == text)
            << "code " << Narrow(code) << ": check \"" << Narrow(text) << "\", dictionary \""
            << Narrow(dictionaryText.GetString()) << "\"";
    }
    // And no text that the check does not see: every header's code the dictionary answers
    // with a text of its own is among the check's texts. Codes are taken from the check's
    // byte reading of headers, decoded.
    for (const auto& [code, text] : dictcheck::ReadTexts(bytes)) {
        const CString wide = Decode(code);
        if (texts.count(wide.GetString()) == 0) {
            EXPECT_EQ(dictionary.Translate(wide, mainId, 0), wide) << "code " << code;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByteStrings, CheckAndDictionary, testing::ValuesIn(kAgreementCases),
                         [](const testing::TestParamInfo<AgreementCase>& info) { return info.param.name; });

}  // namespace
