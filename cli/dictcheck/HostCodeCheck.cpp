// SPDX-License-Identifier: MIT
#include "HostCodeCheck.h"

#include "../Utf8.h"

#include <algorithm>

namespace dictcheck {
namespace {

// The code page given to host findings, whose codes Utf8Of has already encoded.
constexpr unsigned kUtf8 = 65001;

// Decoded code -> line of its last header line "[code]".
std::map<std::wstring, unsigned> HeaderLines(std::string_view bytes, unsigned codePage, const CodePages& codePages)
{
    // Line numbers count from 1; a later header of the same code overwrites an earlier one, so the
    // last one wins.
    std::map<std::wstring, unsigned> lines;
    unsigned number = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        ++number;
        std::size_t end = bytes.find('\n', at);
        std::string_view line = bytes.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        at = end == std::string_view::npos ? bytes.size() : end + 1;
        // A trailing CR is dropped so files with CRLF endings find their headers too.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            lines[codePages.Decode(codePage, line.substr(1, line.size() - 2))] = number;
    }
    return lines;
}

bool IsUtf16(std::string_view bytes)
{
    // Only a byte-order mark of either order is recognised.
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

}  // namespace

std::vector<Finding> AddHostFindings(std::vector<Finding> folderFindings, const std::vector<LanguageFile>& files,
                                     const HostCodes& host, const CodePages& codePages)
{
    // Codes the host findings speak for: missing-code findings of them are left out.
    std::set<std::wstring> covered;
    std::vector<Finding> hostFindings;
    for (const LanguageFile& file : files) {
        if (IsUtf16(file.bytes))
            continue;
        const unsigned long mainId = ReadProfileMainId(file.bytes);
        // A main id beyond 0xFFFF cannot be passed to AnsiCodePageOf, and 0 is passed to the
        // decoding instead.
        const unsigned codePage = mainId <= 0xFFFF ? codePages.AnsiCodePageOf(static_cast<unsigned short>(mainId)) : 0;
        const auto texts = ReadDecodedTexts(file.bytes, codePage, codePages);
        for (const auto& [code, where] : host.used) {
            if (texts.count(code) || host.libraryCodes.count(code))
                continue;
            // `covered` is shared by every file, so a code reported for one file also drops
            // missing-code findings of that code in any other file.
            covered.insert(code);
            hostFindings.push_back({file.name, 0, Problem::HostCodeMissing, cli::Utf8Of(code), kUtf8,
                                    "the host looks this code up (" + where + ") and the file has no text for it"});
        }
        // Unused codes are judged only when the sources were read; the missing-code check above
        // runs either way.
        if (!host.sourcesRead)
            continue;
        const auto lines = HeaderLines(file.bytes, codePage, codePages);
        for (const auto& [code, text] : texts) {
            if (host.used.count(code) || host.literals.count(code) || host.libraryCodes.count(code))
                continue;
            covered.insert(code);
            const auto line = lines.find(code);
            hostFindings.push_back({file.name, line == lines.end() ? 0u : line->second, Problem::UnusedCode,
                                    cli::Utf8Of(code), kUtf8,
                                    "the host never looks this code up (not in its resources, not passed to the "
                                    "translation, no string literal of its sources)"});
        }
    }

    std::vector<Finding> findings;
    for (Finding& finding : folderFindings) {
        // The folder finding's code is decoded in its own code page so it compares with the
        // decoded codes in `covered`.
        if (finding.problem == Problem::MissingCode && covered.count(codePages.Decode(finding.codePage, finding.code)))
            continue;
        findings.push_back(std::move(finding));
    }
    for (Finding& finding : hostFindings)
        findings.push_back(std::move(finding));
    // The stable sort keeps, at equal file and line, the folder findings before the host's and
    // each group in its own order.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return findings;
}

}  // namespace dictcheck
