// SPDX-License-Identifier: MIT
// libFuzzer target for the language-folder check of the command-line host. One input is
// split at the first NUL into two language files (so the cross-file checks run too); the
// code pages are a fixed, pure stand-in: 1252 for English, 936 for Chinese, none otherwise,
// and a code page "holds" bytes when none of them is a C1 control (0x80-0x9F), which is the
// rule the real check adds to the platform's own.
//
// Besides the sanitizers, it checks what every finding must satisfy: it names one of the
// two files and its line lies within that file; and that the check reads the same texts
// as the dictionary's own reader (tqdict::CutIntoChunks and CollectTexts) with the same
// decoding.
#include "LanguageFileCheck.h"
#include "LanguageFileParser.h"

#include <map>
#include <vector>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

class StandInCodePages : public dictcheck::CodePages
{
public:
    unsigned AnsiCodePageOf(unsigned short languageId) const override
    {
        switch (languageId & 0x3FF) {
        case 0x09: return 1252;   // English
        case 0x04: return 936;    // Chinese
        default: return 0;
        }
    }
    bool Holds(unsigned, std::string_view bytes) const override
    {
        for (unsigned char c : bytes)
            if (c >= 0x80 && c <= 0x9F)
                return false;
        return true;
    }
    // Each byte one character (Latin-1), for the check and the dictionary's reader alike.
    std::wstring Decode(unsigned, std::string_view bytes) const override
    {
        std::wstring text;
        for (char c : bytes)
            text += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return text;
    }
    bool IsLeadByte(unsigned codePage, unsigned char byte) const override { return codePage == 936 && byte >= 0x81; }
};

class Latin1Decoder final : public tqdict::ChunkDecoder
{
public:
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override
    {
        text.assign(chunk, chunk + length);
    }
};

class MapSink final : public tqdict::TextSink
{
public:
    void Store(const std::wstring& code, const std::wstring& text) override { texts[code] = text; }
    std::map<std::wstring, std::wstring> texts;
};

// The dictionary's reading of the bytes.
std::map<std::wstring, std::wstring> DictionaryTexts(std::string_view bytes)
{
    std::vector<unsigned char> copy(bytes.size() + 1);
    const size_t length =
        tqdict::CutIntoChunks(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), copy.data());
    Latin1Decoder decoder;
    MapSink sink;
    tqdict::CollectTexts(copy.data(), length, decoder, sink);
    return sink.texts;
}

unsigned LinesOf(std::string_view bytes)
{
    unsigned lines = 1;
    for (char c : bytes)
        if (c == '\n')
            ++lines;
    return lines;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find('\0');
    const std::string_view first = input.substr(0, split);
    const std::string_view second = split == std::string_view::npos ? std::string_view()
                                                                    : input.substr(split + 1);
    const StandInCodePages codePages;

    for (const dictcheck::Finding& finding : dictcheck::CheckLanguageFile("a.ini", first, codePages)) {
        Require(finding.file == "a.ini");
        Require(finding.line <= LinesOf(first));
    }
    (void)dictcheck::ReadTexts(first);
    Require(dictcheck::ReadDecodedTexts(first, 0, codePages) == DictionaryTexts(first));

    std::vector<dictcheck::LanguageFile> files{{"a.ini", std::string(first)},
                                               {"b.ini", std::string(second)}};
    for (const dictcheck::Finding& finding : dictcheck::CheckLanguageFolder(files, codePages)) {
        Require(finding.file == "a.ini" || finding.file == "b.ini" || finding.file.empty());
        const std::string_view bytes = finding.file == "b.ini" ? second : first;
        Require(finding.line <= LinesOf(bytes));
    }
    return 0;
}
