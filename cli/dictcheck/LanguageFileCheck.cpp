#include "LanguageFileCheck.h"

#include "FormatSpecifiers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace dictcheck {
namespace {

constexpr unsigned long kNoMainId = 0xFFFFFFFFul;

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// Every byte sequence valid UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF), and at least one of them longer than a byte.
bool IsMultiByteUtf8(std::string_view s)
{
    bool multiByte = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; }
        else return false;
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multiByte = true;
        i += extra + 1;
    }
    return multiByte;
}

bool HasNonAscii(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// Line numbers of byte offsets: a line is what lies between LF bytes.
class Lines
{
public:
    explicit Lines(std::string_view bytes)
    {
        m_starts.push_back(0);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n')
                m_starts.push_back(i + 1);
    }
    unsigned LineOf(std::size_t offset) const
    {
        return static_cast<unsigned>(std::upper_bound(m_starts.begin(), m_starts.end(), offset) -
                                     m_starts.begin());
    }
    std::size_t Count() const { return m_starts.size(); }
    std::size_t Start(std::size_t index) const { return m_starts[index]; }

private:
    std::vector<std::size_t> m_starts;
};

struct Section
{
    std::string code;
    unsigned headerLine = 0;
    bool hasText = false;
    std::string text;
    unsigned textLine = 0;
};

struct ParsedFile
{
    std::string name;
    bool usable = true;  // false: UTF-16 or bare LF; left out of the comparisons
    bool utf16 = false;
    unsigned long mainId = kNoMainId;
    unsigned mainIdLine = 0;
    unsigned codePage = 0;
    std::vector<Section> sections;  // every stored section, in file order
    std::vector<Finding> findings;

    void Report(unsigned line, Problem problem, std::string message, std::string code = {})
    {
        findings.push_back({name, line, problem, std::move(code), codePage, std::move(message)});
    }
};

// The reader's cut copy: CR LF pairs after ']' or before '[' become one NUL byte. Besides
// the copy, the offset in the file of every byte of it, for line numbers.
struct CutCopy
{
    std::string bytes;
    std::vector<std::size_t> origin;
};

CutCopy Cut(std::string_view file)
{
    CutCopy copy;
    copy.bytes.reserve(file.size());
    copy.origin.reserve(file.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n' &&
            ((i + 2 < file.size() && file[i + 2] == '[') || (i > 0 && file[i - 1] == ']'))) {
            copy.bytes.push_back('\0');
            copy.origin.push_back(i);
            ++i;
            continue;
        }
        copy.bytes.push_back(file[i]);
        copy.origin.push_back(i);
    }
    return copy;
}

// One step of the reader's section walk, with what it found.
struct SectionStep
{
    std::size_t next = 0;
    bool headerFound = false;
    std::string code;
    std::size_t headerAt = 0;
    bool valueSet = false;
    std::string value;
    std::size_t valueAt = 0;
    std::vector<std::size_t> ignoredAt;  // body chunks of text that no entry takes
};

class SectionWalker
{
public:
    explicit SectionWalker(const std::string& copy) : m_copy(copy), m_end(copy.size()) {}

    SectionStep Step(std::size_t pos) const
    {
        SectionStep step;
        if (m_copy[pos] == '\0') {
            step.next = pos + 1;
            return step;
        }
        while (m_copy[pos] != '[') {
            pos = PastChunk(pos);
            if (AtStop(pos))
                return step.next = pos, step;
        }
        const std::string_view header = Chunk(pos);
        step.headerFound = true;
        step.headerAt = pos;
        step.code = std::string(header.substr(1, header.size() - (header.back() == ']' ? 2 : 1)));
        pos = PastChunk(pos);
        if (AtStop(pos))
            return step.next = pos, step;
        while (m_copy[pos] != '[') {
            const std::string_view chunk = Chunk(pos);
            if (chunk.front() != ';') {
                const std::size_t equals = chunk.find('=');
                if (equals == std::string_view::npos && !Trim(chunk).empty())
                    step.ignoredAt.push_back(pos);
                if (equals != std::string_view::npos &&
                    EqualsNoCase(Trim(chunk.substr(0, equals)), "1")) {
                    step.valueSet = true;
                    step.value = std::string(Trim(chunk.substr(equals + 1)));
                    step.valueAt = pos + equals;
                }
            }
            pos = PastChunk(pos);
            if (AtStop(pos))
                return step.next = pos, step;
        }
        step.next = pos;
        return step;
    }

private:
    std::string_view Chunk(std::size_t pos) const
    {
        const std::size_t nul = m_copy.find('\0', pos);
        return std::string_view(m_copy).substr(pos, (nul == std::string::npos ? m_end : nul) - pos);
    }
    std::size_t PastChunk(std::size_t pos) const { return pos + Chunk(pos).size() + 1; }
    bool AtStop(std::size_t pos) const { return pos >= m_end || m_copy[pos] == '\0'; }

    const std::string& m_copy;
    std::size_t m_end;
};

// The main id as the profile API finds it: the first MAINID entry of the first
// [DICTIONARY_MAINID] section, names matched without regard to case.
void ReadMainId(std::string_view bytes, const Lines& lines, ParsedFile& file)
{
    bool inMainIdSection = false;
    unsigned sectionLine = 0;
    bool found = false;
    for (std::size_t index = 0; index < lines.Count(); ++index) {
        const std::size_t start = lines.Start(index);
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (index == 0 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        line = Trim(line);
        const unsigned number = static_cast<unsigned>(index + 1);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            inMainIdSection = EqualsNoCase(name, "DICTIONARY_MAINID");
            if (inMainIdSection) {
                if (sectionLine != 0)
                    file.Report(number, Problem::DuplicateMainId,
                                "[DICTIONARY_MAINID] again; the section at line " +
                                    std::to_string(sectionLine) + " counts");
                else
                    sectionLine = number;
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!inMainIdSection || equals == std::string_view::npos ||
            !EqualsNoCase(Trim(line.substr(0, equals)), "MAINID"))
            continue;
        if (found) {
            file.Report(number, Problem::DuplicateMainId,
                        "MAINID again; the one at line " + std::to_string(file.mainIdLine) + " counts");
            continue;
        }
        found = true;
        file.mainIdLine = number;
        const std::string_view value = Trim(line.substr(equals + 1));
        unsigned long long id = 0;
        bool numeric = !value.empty();
        for (char c : value) {
            if (c < '0' || c > '9' || id > 0xFFFFFFFFull) {
                numeric = false;
                break;
            }
            id = id * 10 + static_cast<unsigned>(c - '0');
        }
        if (!numeric || id > 0xFFFFFFFFull) {
            file.Report(number, Problem::BadMainId,
                        "MAINID \"" + std::string(value) + "\" is not a decimal number of 32 bits");
            continue;
        }
        file.mainId = static_cast<unsigned long>(id);
    }
    if (!found)
        file.Report(sectionLine, Problem::MissingMainId,
                    sectionLine ? "[DICTIONARY_MAINID] has no MAINID entry; the file gets main id 4294967295"
                                : "no [DICTIONARY_MAINID] section with a MAINID entry; the file gets main id 4294967295");
}

void CheckLineEnds(std::string_view bytes, const Lines& lines, ParsedFile& file)
{
    std::size_t bare = 0;
    unsigned first = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            if (bare++ == 0)
                first = lines.LineOf(i);
        }
    }
    if (bare) {
        file.usable = false;
        file.Report(first, Problem::BareLineFeed,
                    "line ends with LF alone (" + std::to_string(bare) +
                        (bare == 1 ? " line" : " lines") + " in the file); lines must end with CR LF");
    }
}

void CheckHeaders(std::string_view bytes, const Lines& lines, ParsedFile& file)
{
    for (std::size_t index = 0; index < lines.Count(); ++index) {
        const std::size_t start = lines.Start(index);
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() != '[' || line.back() == ']')
            continue;
        const unsigned number = static_cast<unsigned>(index + 1);
        if (line.find(']') != std::string_view::npos)
            file.Report(number, Problem::TextAfterHeader,
                        "text after the header's ']'; the header takes in the lines below it");
        else
            file.Report(number, Problem::TextAfterHeader,
                        "line begins with '[' but has no closing ']'; it starts a section all the same");
    }
}

void ReadSections(std::string_view bytes, ParsedFile& file)
{
    const CutCopy copy = Cut(bytes);
    const Lines lines(bytes);
    const SectionWalker walker(copy.bytes);
    auto lineAt = [&](std::size_t copyOffset) { return lines.LineOf(copy.origin[copyOffset]); };
    std::map<std::string, unsigned> firstLineOfCode;

    for (std::size_t pos = 0; pos < copy.bytes.size();) {
        const SectionStep step = walker.Step(pos);
        pos = step.next;
        for (std::size_t at : step.ignoredAt)
            file.Report(lineAt(at), Problem::IgnoredLine,
                        "line is part of no text and is dropped (a text ends at a line that ends with ']')");
        if (!step.headerFound || step.code.empty() || EqualsNoCase(step.code, "DICTIONARY_MAINID"))
            continue;
        Section section;
        section.code = step.code;
        section.headerLine = lineAt(step.headerAt);
        section.hasText = step.valueSet;
        section.text = step.value;
        section.textLine = step.valueSet ? lineAt(step.valueAt) : 0;
        if (!section.hasText)
            file.Report(section.headerLine, Problem::NoTextEntry,
                        "section has no \"1=\" entry; the dictionary keeps no text for the code",
                        section.code);
        auto [it, inserted] = firstLineOfCode.emplace(section.code, section.headerLine);
        if (!inserted)
            file.Report(section.headerLine, Problem::DuplicateCode,
                        "code given again (first at line " + std::to_string(it->second) +
                            "); the later text wins",
                        section.code);
        file.sections.push_back(std::move(section));
    }
}

void CheckCodePage(std::string_view bytes, const CodePages& codePages, ParsedFile& file)
{
    if (file.mainId == kNoMainId)
        return;
    if (file.mainId > 0xFFFF || (file.codePage = codePages.AnsiCodePageOf(
                                     static_cast<unsigned short>(file.mainId))) == 0) {
        file.Report(file.mainIdLine, Problem::UnknownCodePage,
                    "main id " + std::to_string(file.mainId) +
                        " is no language with an ANSI code page; texts not checked against one");
        return;
    }
    for (auto& finding : file.findings)
        finding.codePage = file.codePage;
    const std::string cp = std::to_string(file.codePage);
    if (file.codePage == 65001)
        return;
    const bool utf8File = IsMultiByteUtf8(bytes);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        file.Report(1, Problem::Utf8Text, "UTF-8 byte-order mark; the file must be in code page " + cp);
    for (const Section& section : file.sections) {
        if (!section.hasText || !HasNonAscii(section.text))
            continue;
        if (utf8File)
            file.Report(section.textLine, Problem::Utf8Text,
                        "text is UTF-8; the file must be in code page " + cp, section.code);
        else if (!codePages.Holds(file.codePage, section.text))
            file.Report(section.textLine, Problem::CodePageCannotHold,
                        "text has bytes that code page " + cp + " does not define", section.code);
    }
}

ParsedFile Parse(const std::string& name, std::string_view bytes, const CodePages& codePages)
{
    ParsedFile file;
    file.name = name;
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        file.usable = false;
        file.utf16 = true;
        file.Report(1, Problem::Utf16File, "file is UTF-16; the dictionary reads no texts from it");
        return file;
    }
    const Lines lines(bytes);
    CheckLineEnds(bytes, lines, file);
    ReadMainId(bytes, lines, file);
    CheckHeaders(bytes, lines, file);
    ReadSections(bytes, file);
    CheckCodePage(bytes, codePages, file);
    return file;
}

std::string Where(const std::string& file, unsigned line)
{
    return line ? file + ":" + std::to_string(line) : file;
}

void CompareFiles(std::vector<ParsedFile>& files)
{
    // Duplicate main ids: every file after the first one with that id.
    std::map<unsigned long, const ParsedFile*> byMainId;
    std::vector<ParsedFile*> compared;
    for (ParsedFile& file : files) {
        if (file.utf16)
            continue;
        auto [it, inserted] = byMainId.emplace(file.mainId, &file);
        if (!inserted) {
            file.Report(file.mainIdLine, Problem::DuplicateMainId,
                        "main id " + std::to_string(file.mainId) + " is also the main id of " +
                            it->second->name + "; the dictionary loads only one of them");
            continue;
        }
        if (file.usable)
            compared.push_back(&file);
    }

    // Each file's final text per code (the later section wins), and the order codes appear in.
    std::vector<std::map<std::string, const Section*>> texts(compared.size());
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (std::size_t f = 0; f < compared.size(); ++f)
        for (const Section& section : compared[f]->sections) {
            texts[f][section.code] = &section;
            if (seen.insert(section.code).second)
                codes.push_back(section.code);
        }

    for (const std::string& code : codes) {
        std::size_t reference = 0;
        while (texts[reference].count(code) == 0)
            ++reference;
        const ParsedFile& refFile = *compared[reference];
        const Section& refSection = *texts[reference].at(code);
        // The first file whose section holds a text is the reference of the directives.
        std::size_t formatReference = compared.size();
        for (std::size_t f = 0; f < compared.size() && formatReference == compared.size(); ++f) {
            auto it = texts[f].find(code);
            if (it != texts[f].end() && it->second->hasText)
                formatReference = f;
        }
        FormatSignature refSignature;
        if (formatReference < compared.size())
            refSignature = ReadFormatSignature(texts[formatReference].at(code)->text);

        for (std::size_t f = 0; f < compared.size(); ++f) {
            ParsedFile& file = *compared[f];
            auto it = texts[f].find(code);
            if (it == texts[f].end()) {
                file.findings.push_back({file.name, 0, Problem::MissingCode, code, refFile.codePage,
                                         "code missing; " + Where(refFile.name, refSection.headerLine) +
                                             " has it"});
                continue;
            }
            const Section& section = *it->second;
            if (f == formatReference || formatReference == compared.size() || !section.hasText)
                continue;
            const FormatSignature signature = ReadFormatSignature(section.text);
            if (!signature.SameArgumentsAs(refSignature)) {
                const Section& other = *texts[formatReference].at(code);
                file.Report(section.textLine, Problem::FormatMismatch,
                            "format directives \"" + signature.directives +
                                "\" do not take the arguments of \"" + refSignature.directives +
                                "\" in " + Where(compared[formatReference]->name, other.textLine),
                            code);
            }
        }
    }
}

}  // namespace

const char* ProblemName(Problem problem)
{
    switch (problem) {
    case Problem::BareLineFeed: return "bare-lf";
    case Problem::Utf16File: return "utf16-file";
    case Problem::MissingMainId: return "missing-main-id";
    case Problem::BadMainId: return "bad-main-id";
    case Problem::DuplicateMainId: return "duplicate-main-id";
    case Problem::NoTextEntry: return "no-text-entry";
    case Problem::TextAfterHeader: return "text-after-header";
    case Problem::DuplicateCode: return "duplicate-code";
    case Problem::IgnoredLine: return "ignored-line";
    case Problem::MissingCode: return "missing-code";
    case Problem::FormatMismatch: return "format-mismatch";
    case Problem::Utf8Text: return "utf8-text";
    case Problem::CodePageCannotHold: return "code-page";
    case Problem::UnknownCodePage: return "unknown-code-page";
    }
    return "unknown";
}

bool IsProblem(Problem problem) { return problem != Problem::UnknownCodePage; }

std::map<std::string, std::string> ReadTexts(std::string_view bytes)
{
    ParsedFile file;
    ReadSections(bytes, file);
    std::map<std::string, std::string> texts;
    for (const Section& section : file.sections)
        if (section.hasText)
            texts[section.code] = section.text;
    return texts;
}

std::vector<Finding> CheckLanguageFile(const std::string& name, std::string_view bytes,
                                       const CodePages& codePages)
{
    return Parse(name, bytes, codePages).findings;
}

std::vector<Finding> CheckLanguageFolder(std::vector<LanguageFile> files, const CodePages& codePages)
{
    std::sort(files.begin(), files.end(),
              [](const LanguageFile& a, const LanguageFile& b) { return a.name < b.name; });
    std::vector<ParsedFile> parsed;
    parsed.reserve(files.size());
    for (const LanguageFile& file : files)
        parsed.push_back(Parse(file.name, file.bytes, codePages));
    CompareFiles(parsed);

    std::vector<Finding> findings;
    for (ParsedFile& file : parsed) {
        std::stable_sort(file.findings.begin(), file.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        for (Finding& finding : file.findings)
            findings.push_back(std::move(finding));
    }
    return findings;
}

}  // namespace dictcheck
