// SPDX-License-Identifier: MIT
// The language-file check built natively (no Windows headers), with the address and
// undefined-behaviour sanitizers: every prefix of some awkward files, and every one-byte
// change of them to a byte that matters to the reader, is checked without a fault. A
// stand-in code-page table is enough here: the findings themselves are tested under Wine.
#include "LanguageFileCheck.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

class FakeCodePages : public dictcheck::CodePages
{
public:
    unsigned AnsiCodePageOf(unsigned short id) const override { return id == 2052 ? 936 : id == 1033 ? 1252 : 0; }
    bool Holds(unsigned, std::string_view bytes) const override { return bytes.find('\x81') == std::string_view::npos; }
    std::wstring Decode(unsigned, std::string_view bytes) const override
    {
        std::wstring text;
        for (char c : bytes)
            text += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return text;
    }
    bool IsLeadByte(unsigned codePage, unsigned char byte) const override { return codePage == 936 && byte >= 0x81; }
};

}  // namespace

int main()
{
    const std::vector<std::string> samples = {
        "[DICTIONARY_MAINID]\r\nMAINID=2052\r\n[A]\r\n1=%2$s \xD6\xD0 %1$*d\r\n[B] x\r\n; c\r\n1=b]\r\n[",
        "\xEF\xBB\xBF[DICTIONARY_MAINID]\nMAINID=1033\n[]\r\n[C]\r\n 1 = \xC3\xBC %ls %%\r\n\r\n[",
        std::string("[A]\r\n1=\0x\r\n[DICTIONARY_MAINID]\r\nMAINID=99999999999\r\n]\r\n", 47),
    };
    const std::string interesting = std::string("\r\n[]=;%$*.\0", 11) + "\x81\xD6";
    const FakeCodePages codePages;
    std::size_t runs = 0, findings = 0;
    for (const std::string& sample : samples) {
        for (std::size_t length = 0; length <= sample.size(); ++length) {
            const std::string prefix = sample.substr(0, length);
            findings += dictcheck::CheckLanguageFolder({{"a.ini", prefix}, {"b.ini", sample}}, codePages).size();
            ++runs;
            for (std::size_t at = 0; at < prefix.size(); ++at)
                for (char c : interesting) {
                    std::string changed = prefix;
                    changed[at] = c;
                    findings += dictcheck::CheckLanguageFile("c.ini", changed, codePages).size();
                    ++runs;
                }
        }
    }
    // The first sample on its own has known problems: proof that the build checks anything.
    const auto first = dictcheck::CheckLanguageFile("s.ini", samples[0], codePages);
    bool textAfterHeader = false;
    for (const auto& f : first)
        textAfterHeader = textAfterHeader || (f.problem == dictcheck::Problem::TextAfterHeader && f.line == 5);
    std::printf("native check: %zu runs, %zu findings\n", runs, findings);
    if (!textAfterHeader) {
        std::printf("FAIL: the header with text after its ']' at line 5 was not found\n");
        return 1;
    }
    return 0;
}
