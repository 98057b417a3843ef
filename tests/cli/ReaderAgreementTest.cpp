// The check reads language files with a parser of its own; these byte strings show that it
// finds the same texts as the library's dictionary, so its line numbers point at what the
// dictionary really does.
#include "LanguageFileCheck.h"
#include "PlatformCodePages.h"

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
