// SPDX-License-Identifier: MIT
#include "LanguageFileCheck.h"

#include "FormatSpecifiers.h"
#include "LanguageFileParser.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

namespace dictcheck {
namespace {

constexpr unsigned long kNoMainId = 0xFFFFFFFFul;

// Counts the space and the bytes tab through CR as white space; a byte of 0x80 or above never
// does, so trimming never removes part of a multi-byte character.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Narrows the view at both ends without copying; an input that is all white space gives an empty
// view.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsAsciiSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

// Folds only ASCII letters to upper case, so bytes of 0x80 and above must match exactly; "mainid"
// equals "MAINID", but strings of different byte lengths never match.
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
    // Set only after a whole valid sequence has been read, so a string of ASCII alone gives false
    // and is not taken for UTF-8.
    bool multiByte = false;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        std::uint32_t cp;
        // The lead byte fixes the length and its payload bits; C0 and C1 are left out because they
        // only begin overlong two-byte forms, F5 and above because they go past U+10FFFF, and a
        // lone continuation byte (80 to BF) ends the test with false.
        if (b >= 0xC2 && b <= 0xDF) { extra = 1; cp = b & 0x1F; }
        else if (b >= 0xE0 && b <= 0xEF) { extra = 2; cp = b & 0x0F; }
        else if (b >= 0xF0 && b <= 0xF4) { extra = 3; cp = b & 0x07; }
        else return false;
        // The sequence's last byte sits at i + extra and must lie inside the string: a lone "\xC3"
        // at the end has i = 0 and extra = 1, and 1 >= 1 gives false.
        if (i + extra >= s.size())
            return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            // Each continuation byte must look like 10xxxxxx and adds six bits: C3 A9 gives 3,
            // then (3 << 6) | 0x29 = 0xE9.
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Catches overlong three- and four-byte forms and surrogates: E0 80 80 decodes to 0, which
        // is below 0x800, so it is rejected.
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        multiByte = true;
        // Steps past the lead byte and all of its continuation bytes.
        i += extra + 1;
    }
    return multiByte;
}

bool HasNonAscii(std::string_view s)
{
    // Used to skip texts of ASCII alone, which read the same in every code page.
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
    // upper_bound counts the line starts at or before the offset, which is the 1-based line
    // number: for "ab\ncd" the starts are {0, 3}, offset 3 gives 2, and the LF at offset 2 gives
    // 1, so a line's LF belongs to that line.
    unsigned LineOf(std::size_t offset) const
    {
        return static_cast<unsigned>(std::upper_bound(m_starts.begin(), m_starts.end(), offset) -
                                     m_starts.begin());
    }
    std::size_t Count() const { return m_starts.size(); }
    // Index is 0-based and unchecked; callers keep it below Count().
    std::size_t Start(std::size_t index) const { return m_starts[index]; }

private:
    std::vector<std::size_t> m_starts;
};

struct Section
{
    // Header bytes between '[' and one final ']', not decoded; duplicate-code checks and the
    // comparison of files key on it.
    std::string code;
    // Decides whether the section is stored at all, and is the key ReadDecodedTexts returns.
    std::wstring decodedCode;
    unsigned headerLine = 0;
    // True when a "1=" entry was read; with several, text and textLine come from the last one.
    bool hasText = false;
    std::string text;            // bytes, without ASCII white space at the ends
    std::wstring decodedText;    // as the dictionary keeps it
    // 0 when the section has no text.
    unsigned textLine = 0;
};

struct ParsedFile
{
    std::string name;
    // Set by a UTF-16 mark or any bare LF; such a file still gets its own checks.
    bool usable = true;  // false: UTF-16 or bare LF; left out of the comparisons
    bool utf16 = false;
    // Stays kNoMainId when no MAINID is read; FindCodePage then looks up no code page.
    unsigned long mainId = kNoMainId;
    // 0 when no MAINID was read, so findings placed here then carry no line.
    unsigned mainIdLine = 0;
    // 0 while no code page is known; FindCodePage sets it and stamps it on every finding made
    // before.
    unsigned codePage = 0;
    std::vector<Section> sections;  // every stored section, in file order
    std::vector<Finding> findings;

    // Records the code page known at the moment of the report; FindCodePage overwrites it on
    // findings made earlier.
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
    // origin[i] is the file offset of bytes[i]; for a NUL it is the offset of the CR it replaced.
    std::vector<std::size_t> origin;
};

// A CR LF becomes a NUL when '[' follows it or ']' comes before it: "[a]\r\n1=x\r\n[b]" becomes
// "[a]", NUL, "1=x", NUL, "[b]"; every other CR LF stays, so one chunk can hold several lines.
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
            // Skips the LF: the pair gets one origin entry, so the copy is one byte shorter than
            // the file per cut.
            ++i;
            continue;
        }
        copy.bytes.push_back(file[i]);
        copy.origin.push_back(i);
    }
    return copy;
}

// One step of the reader's section walk, with what it found. Offsets are in the cut copy.
struct SectionStep
{
    // Copy offset where the next Step call begins.
    std::size_t next = 0;
    // False when the step only passed an empty chunk or chunks before a header.
    bool headerFound = false;
    std::string code;
    std::wstring decodedCode;
    // Copy offset of the header's '['.
    std::size_t headerAt = 0;
    bool valueSet = false;
    std::string value;
    std::wstring decodedValue;
    // Copy offset of the '=' of the last "1=" entry.
    std::size_t valueAt = 0;
    // Lines of body chunks that no entry takes, with the start of their chunk, which
    // follows a line ending in ']' unless it is the first chunk of the body.
    struct Ignored
    {
        std::size_t line, chunk;
        bool afterBracket;
    };
    std::vector<Ignored> ignoredAt;
    std::vector<std::pair<std::size_t, std::size_t>> duplicateEntryAt;  // (later, earlier)
    std::vector<std::pair<std::size_t, Problem>> inTextAt;  // lines that join a text
    // Only the first such line is kept; npos when there is none.
    std::size_t swallowedEntryAt = std::string::npos;     // a "1=" line below a ';' line
    std::size_t swallowingCommentAt = std::string::npos;
};

// After trimming, at least three copies of one character from the set: "---" and "~~~~" qualify;
// "--" and "-=-" do not.
bool IsSeparatorLine(std::string_view line)
{
    line = Trim(line);
    if (line.size() < 3)
        return false;
    return std::all_of(line.begin(), line.end(), [&](char c) { return c == line.front(); }) &&
           std::string_view("-=*_~#+").find(line.front()) != std::string_view::npos;
}

// Keeps a reference to the cut copy, which must outlive the walker; each Step call reads one
// section and leaves pos for the next.
class SectionWalker
{
public:
    SectionWalker(const std::string& copy, unsigned codePage, const CodePages& codePages)
        : m_copy(copy), m_end(copy.size()), m_codePage(codePage), m_codePages(codePages)
    {}

    // Reads one header chunk and its body chunks up to the next chunk that begins with '['. It
    // returns early at the end of the copy or at an empty chunk, which two cuts in a row leave, as
    // in "[a]\r\n\r\n[b]".
    SectionStep Step(std::size_t pos) const
    {
        SectionStep step;
        // An empty chunk gives an empty step, so ReadSections moves past it one byte at a time.
        if (m_copy[pos] == '\0') {
            step.next = pos + 1;
            return step;
        }
        // Chunks before any header are passed over without a report.
        while (m_copy[pos] != '[') {
            pos = PastChunk(pos);
            if (AtStop(pos))
                return step.next = pos, step;
        }
        const std::string_view header = Chunk(pos);
        step.headerFound = true;
        step.headerAt = pos;
        // The header chunk runs to the next cut, so for "[a] x" followed by "1=y" the code takes
        // in "a] x", the CR LF and "1=y"; CheckHeaders reports that line.
        step.code = std::string(header.substr(1, header.size() - (header.back() == ']' ? 2 : 1)));
        // The dictionary's code: the decoded header less its '[' and one final ']'.
        const std::wstring decodedHeader = Decode(header);
        // When Decode returns nothing, decodedCode stays empty and ReadSections stores no section;
        // a header of "[" alone also decodes to an empty code.
        if (!decodedHeader.empty())
            step.decodedCode = decodedHeader.substr(
                1, decodedHeader.size() >= 2 && decodedHeader.back() == L']' ? decodedHeader.size() - 2
                                                                                : decodedHeader.size() - 1);
        pos = PastChunk(pos);
        if (AtStop(pos))
            return step.next = pos, step;
        // Only the chunk right after the header may start without a ']' line above it: every later
        // chunk starts after a cut, and a cut before '[' ends the loop, so the cut came after ']'.
        bool firstBodyChunk = true;
        while (m_copy[pos] != '[') {
            // Records what the chunk holds in the step; pos moves only here in the loop.
            ReadBodyChunk(pos, firstBodyChunk, step);
            firstBodyChunk = false;
            pos = PastChunk(pos);
            if (AtStop(pos))
                return step.next = pos, step;
        }
        step.next = pos;
        return step;
    }

private:
    // Sorts one body chunk into a "1=" entry, a comment that may swallow lines, a blank chunk, or
    // lines the reader drops.
    void ReadBodyChunk(std::size_t pos, bool first, SectionStep& step) const
    {
        const std::string_view chunk = Chunk(pos);
        const std::wstring decoded = Decode(chunk);
        std::wstring value;
        // tqdict::ReadEntry decides on the decoded chunk whether it is an entry named "1", and
        // gives the value kept as decodedValue.
        if (tqdict::ReadEntry(decoded, L"1", value)) {
            // The first '=' in the raw bytes marks where the raw value starts, and gives the
            // offset used for the text's line number.
            const std::size_t equals = chunk.find('=');
            // A second entry in the same section is recorded as a (later, earlier) pair; its value
            // replaces the earlier one below.
            if (step.valueSet)
                step.duplicateEntryAt.push_back({pos, step.valueAt});
            step.valueSet = true;
            // The raw value runs from after '=' to the end of the chunk, so a text of several
            // lines keeps all of them, trimmed only at its ends.
            step.value = std::string(Trim(chunk.substr(equals + 1)));
            step.decodedValue = std::move(value);
            step.valueAt = pos + equals;
            FindLinesJoiningTheText(pos, chunk, step);
            return;
        }
        // A chunk that begins with ';' is a comment, whatever lines follow it inside the chunk.
        if (chunk.front() == ';') {
            // A comment takes in every line below it up to the next cut: say so when one of
            // them is the text entry.
            for (std::size_t at = chunk.find("\r\n"); at != std::string_view::npos; at = chunk.find("\r\n", at + 2)) {
                // at + 2 is the start of the line after each CR LF; only the first entry line
                // found is recorded.
                const std::string_view line = LineAt(chunk, at + 2);
                const std::size_t equals = line.find('=');
                if (equals != std::string_view::npos && IsTextEntryName(line.substr(0, equals)) &&
                    step.swallowedEntryAt == std::string::npos) {
                    step.swallowedEntryAt = pos + at + 2;
                    step.swallowingCommentAt = pos;
                }
            }
            return;
        }
        // Below a line that ends with ']' every chunk is dropped, with or without '=';
        // the first chunk of a body is dropped when it holds no entry at all.
        if (Trim(chunk).empty())
            return;
        // A first chunk holding some other entry, such as "2=foo", is passed over without a
        // report.
        if (first && chunk.find('=') != std::string_view::npos)
            return;
        // Each line of the dropped chunk that holds anything.
        for (std::size_t at = 0;;) {
            if (!Trim(LineAt(chunk, at)).empty())
                step.ignoredAt.push_back({pos + at, pos, !first});
            at = chunk.find("\r\n", at);
            if (at == std::string_view::npos)
                break;
            at += 2;
        }
    }

    // Lines below the first line of a text that the translator meant as something else.
    void FindLinesJoiningTheText(std::size_t pos, std::string_view chunk, SectionStep& step) const
    {
        // Starts after the first CR LF, because the first line is the "1=" entry itself.
        for (std::size_t at = chunk.find("\r\n"); at != std::string_view::npos; at = chunk.find("\r\n", at + 2)) {
            const std::string_view line = LineAt(chunk, at + 2);
            const std::string_view trimmed = Trim(line);
            if (trimmed.empty())
                continue;
            const std::size_t equals = trimmed.find('=');
            // A note or a kept original begins at the start of its line; texts of programs
            // hold indented lists ("  1 = with --all") and lines such as "# users=%lu", so
            // '#' and indented lines are text.
            if (trimmed.data() != line.data())
                continue;
            // A note or separator line is reported as a comment in the text; a line whose name
            // before '=' reads as the text entry (such as "1=Hello") is reported as an entry in
            // the text.
            if (trimmed.front() == ';' || IsSeparatorLine(trimmed))
                step.inTextAt.push_back({pos + at + 2, Problem::CommentInText});
            else if (equals != std::string_view::npos && IsTextEntryName(trimmed.substr(0, equals)))
                step.inTextAt.push_back({pos + at + 2, Problem::EntryInText});
        }
    }

    // Adding "=" turns the name into a minimal entry, so the entry reader judges the name as it
    // would judge a whole line; the value is thrown away.
    bool IsTextEntryName(std::string_view name) const
    {
        std::wstring ignored;
        return tqdict::ReadEntry(Decode(name) + L"=", L"1", ignored);
    }

    // The line from start to the next CR LF or to the chunk's end; a start equal to the chunk's
    // size gives an empty view.
    static std::string_view LineAt(std::string_view chunk, std::size_t start)
    {
        const std::size_t end = chunk.find("\r\n", start);
        return chunk.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    }

    // Decodes with the walker's code page; ByteCodePages maps each byte to one character.
    std::wstring Decode(std::string_view bytes) const { return m_codePages.Decode(m_codePage, bytes); }

    // From pos up to the next NUL or the end of the copy; empty when pos is at a NUL.
    std::string_view Chunk(std::size_t pos) const
    {
        const std::size_t nul = m_copy.find('\0', pos);
        return std::string_view(m_copy).substr(pos, (nul == std::string::npos ? m_end : nul) - pos);
    }
    // The +1 steps over the NUL that ends the chunk; after the last chunk it lands at m_end + 1,
    // which AtStop treats as the end.
    std::size_t PastChunk(std::size_t pos) const { return pos + Chunk(pos).size() + 1; }
    // Stops at the end of the copy, or at an empty chunk left by two cuts in a row.
    bool AtStop(std::size_t pos) const { return pos >= m_end || m_copy[pos] == '\0'; }

    const std::string& m_copy;
    std::size_t m_end;
    unsigned m_codePage;
    const CodePages& m_codePages;
};

// A MAINID value as GetPrivateProfileIntW reads it: the value trimmed, one pair of quotes
// taken off, cut at 29 characters; empty gives the default (4294967295); otherwise a
// C-style number: white space, a sign, a lower-case 0x, 0o or 0b prefix, then digits up to
// the first that does not belong, the total wrapping at 32 bits.
unsigned long ProfileNumber(std::string_view value)
{
    value = Trim(value);
    // Takes off one pair of matching quotes only: "'7'" gives 7, and a double-quoted 7 in single
    // quotes keeps its inner quotes.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    value = value.substr(0, 29);
    if (value.empty())
        return kNoMainId;
    std::size_t i = 0;
    // Passes over every byte up to and including the space, control characters among them.
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ')
        ++i;
    bool minus = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        minus = value[i++] == '-';
    unsigned base = 10;
    // Only '0' followed by a lower-case x, o or b switches base: "0x1F" reads as 31, while "0X1F"
    // stays decimal and stops at 'X' with 0.
    if (i + 1 < value.size() && value[i] == '0') {
        const char prefix = value[i + 1];
        base = prefix == 'x' ? 16 : prefix == 'o' ? 8 : prefix == 'b' ? 2 : 10;
        if (base != 10)
            i += 2;
    }
    std::uint32_t total = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        unsigned digit;
        // Letters stand for 10 to 35, and the first digit not below the base ends the number:
        // "12abc" in base 10 gives 12.
        if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'z') digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'Z') digit = static_cast<unsigned>(c - 'A' + 10);
        else break;
        if (digit >= base)
            break;
        // Arithmetic in 32 bits wraps modulo 2^32.
        total = total * base + digit;
    }
    // A minus sign gives the two's complement: "-1" reads as 4294967295.
    return minus ? static_cast<unsigned long>(0u - total) : static_cast<unsigned long>(total);
}

// True when the value shows the number the profile API reads from it: decimal digits of
// 32 bits, alone or followed by white space and anything (a note such as "; English").
bool ShowsItsNumber(std::string_view value)
{
    value = Trim(value);
    std::size_t digits = 0;
    unsigned long long number = 0;
    // Stops adding digits once the number passes 32 bits, so the 64-bit sum cannot overflow and
    // the check below rejects the value.
    while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9' && number <= 0xFFFFFFFFull)
        number = number * 10 + static_cast<unsigned>(value[digits++] - '0');
    // "1033 ; English" passes; "0x409" fails at 'x', "1033;x" fails because ';' is not white
    // space, and "4294967296" fails as too large.
    return digits > 0 && number <= 0xFFFFFFFFull && (digits == value.size() || IsAsciiSpace(value[digits]));
}

// The main id as the profile API finds it: the first MAINID entry of the first
// [DICTIONARY_MAINID] section (a later section of that name is not read), names matched
// without regard to case.
void ReadMainId(std::string_view bytes, const Lines& lines, ParsedFile& file)
{
    // Whether the current section is another one, the first [DICTIONARY_MAINID], or a later one of
    // that name.
    enum class In { Other, FirstMainIdSection, LaterMainIdSection } in = In::Other;
    unsigned sectionLine = 0;
    bool found = false;
    unsigned laterMainIdLine = 0;
    // Reads the raw file line by line on LF, not the cut copy the section walker uses.
    for (std::size_t index = 0; index < lines.Count(); ++index) {
        const std::size_t start = lines.Start(index);
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        // A UTF-8 byte-order mark is skipped on the first line only.
        if (index == 0 && line.substr(0, 3) == "\xEF\xBB\xBF")
            line.remove_prefix(3);
        line = Trim(line);
        const unsigned number = static_cast<unsigned>(index + 1);
        // Blank lines and ';' lines are skipped whatever section they are in.
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            // The name lies between '[' and the last ']', trimmed; with no ']' it is the rest of
            // the line.
            const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.size() - 1 : close - 1));
            if (!EqualsNoCase(name, "DICTIONARY_MAINID")) {
                in = In::Other;
            } else if (sectionLine != 0) {
                in = In::LaterMainIdSection;
                // Every later header of that name is reported, each pointing at the first one.
                file.Report(number, Problem::DuplicateMainId,
                            "[DICTIONARY_MAINID] again; only the section at line " + std::to_string(sectionLine) +
                                " is read: remove this one");
            } else {
                in = In::FirstMainIdSection;
                sectionLine = number;
            }
            continue;
        }
        const std::size_t equals = line.find('=');
        // Only MAINID entries inside a [DICTIONARY_MAINID] section count; keys are trimmed and
        // matched without regard to case.
        if (in == In::Other || equals == std::string_view::npos || !EqualsNoCase(Trim(line.substr(0, equals)), "MAINID"))
            continue;
        if (in == In::LaterMainIdSection) {
            // The first MAINID found in a later section is kept for the message when the first
            // section has none.
            if (laterMainIdLine == 0)
                laterMainIdLine = number;
            file.Report(number, Problem::DuplicateMainId,
                        "MAINID in a later [DICTIONARY_MAINID] section, which is not read");
            continue;
        }
        if (found) {
            // A second MAINID in the first section is reported; the first one keeps its value.
            file.Report(number, Problem::DuplicateMainId,
                        "MAINID again; the one at line " + std::to_string(file.mainIdLine) + " counts: remove this one");
            continue;
        }
        found = true;
        file.mainIdLine = number;
        const std::string_view value = line.substr(equals + 1);
        // The number the profile reader would get; the text is checked separately, so "0x409" gets
        // the number 1033 and a bad-main-id report as well.
        file.mainId = ProfileNumber(value);
        if (!ShowsItsNumber(value))
            file.Report(number, Problem::BadMainId,
                        "MAINID \"" + std::string(Trim(value)) + "\" is read as " + std::to_string(file.mainId) +
                            "; write the main id as a decimal number alone");
    }
    if (!found)
        file.Report(sectionLine, Problem::MissingMainId,
                    !sectionLine ? "no [DICTIONARY_MAINID] section with a MAINID entry; the file gets main id 4294967295"
                    : laterMainIdLine
                        ? "[DICTIONARY_MAINID] has no MAINID entry; the one at line " + std::to_string(laterMainIdLine) +
                              " is in a later section of that name, which is not read: move it here"
                        : "[DICTIONARY_MAINID] has no MAINID entry; the file gets main id 4294967295");
}

// Counts each LF not preceded by CR, an LF at offset 0 included, and reports once at the first;
// any bare LF takes the file out of the comparisons.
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

// Line `number` (1-based) of the file without its line end.
std::string_view LineText(std::string_view bytes, const Lines& lines, unsigned number)
{
    if (number == 0 || number > lines.Count())
        return {};
    const std::size_t start = lines.Start(number - 1);
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos)
        end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

std::string HexByte(unsigned char byte)
{
    static const char digits[] = "0123456789ABCDEF";
    // Two upper-case hex digits: 0x8F gives "8F".
    return std::string{digits[byte >> 4], digits[byte & 15]};
}

// When `line` ends with a double-byte character whose second byte is ']' (which the
// reader takes for a ']'), a sentence naming that character; else nothing.
std::string TrailBracketNote(std::string_view line, unsigned codePage, const CodePages& codePages)
{
    // Walks the line from its start by lead bytes, since only that finds where the last character
    // begins; a trail byte can equal ']' (0x5D).
    if (line.size() < 2 || line.back() != ']')
        return {};
    std::size_t i = 0, last = 0;
    while (i < line.size()) {
        last = i;
        // A lead byte counts as the start of a pair only when a byte follows it.
        i += codePages.IsLeadByte(codePage, static_cast<unsigned char>(line[i])) && i + 1 < line.size() ? 2 : 1;
    }
    // When the last character is not two bytes long, the ']' is a real one and there is nothing to
    // say.
    if (last + 2 != line.size())
        return {};
    const std::wstring character = codePages.Decode(codePage, line.substr(last, 2));
    std::string name;
    // Each UTF-16 unit of the decoded character is written as U+ and four hex digits.
    for (wchar_t c : character) {
        static const char digits[] = "0123456789ABCDEF";
        name += "U+";
        for (int shift = 12; shift >= 0; shift -= 4)
            name += digits[(static_cast<unsigned>(c) >> shift) & 15];
    }
    return " (there is no ']' to see: the line ends with the character " + name + ", bytes " +
           HexByte(static_cast<unsigned char>(line[last])) + " 5D in code page " +
           (codePage ? std::to_string(codePage) : std::string("of this system")) +
           ", whose second byte counts as ']'; add a character after it, such as a full stop)";
}

// Checks header lines in the raw file, where the cut copy would hide them.
void CheckHeaders(std::string_view bytes, const Lines& lines, ParsedFile& file)
{
    for (std::size_t index = 0; index < lines.Count(); ++index) {
        const unsigned number = static_cast<unsigned>(index + 1);
        const std::string_view line = LineText(bytes, lines, number);
        if (line.empty())
            continue;
        // Only spaces and tabs count as indent, and only a rest that begins with '[' and ends with
        // ']' is reported.
        if (line.front() != '[') {
            std::size_t indent = 0;
            while (indent < line.size() && (line[indent] == ' ' || line[indent] == '\t'))
                ++indent;
            if (indent > 0 && indent < line.size() && line[indent] == '[' && line.back() == ']')
                file.Report(number, Problem::IndentedHeader,
                            "white space before '[': the dictionary sees no header here and takes the line into "
                            "the text above; remove the white space");
            continue;
        }
        // A line that ends in ']' passes, even when the ']' is the trail byte of a double-byte
        // character; ReadSections explains that case.
        if (line.back() == ']')
            continue;
        // Two messages: a ']' with text after it, or no ']' at all; both make the header chunk
        // take in the lines below.
        if (line.find(']') != std::string_view::npos)
            file.Report(number, Problem::TextAfterHeader,
                        "text after the header's ']'; the header takes in the lines below it: remove that text");
        else
            file.Report(number, Problem::TextAfterHeader,
                        "line begins with '[' but has no closing ']'; it starts a section all the same and takes "
                        "in the lines below it: close it with ']'");
    }
}

void ReadSections(std::string_view bytes, const CodePages& codePages, ParsedFile& file)
{
    // The walker reads the cut copy; findings give lines of the raw file, through origin and the
    // lines of the raw bytes.
    const CutCopy copy = Cut(bytes);
    const Lines lines(bytes);
    const SectionWalker walker(copy.bytes, file.codePage, codePages);
    // Maps a copy offset to the file line of the byte it came from.
    auto lineAt = [&](std::size_t copyOffset) { return lines.LineOf(copy.origin[copyOffset]); };
    std::map<std::string, unsigned> firstLineOfCode;

    // Each Step moves pos forward by at least one byte, so the loop ends.
    for (std::size_t pos = 0; pos < copy.bytes.size();) {
        const SectionStep step = walker.Step(pos);
        pos = step.next;
        for (const SectionStep::Ignored& ignored : step.ignoredAt) {
            const unsigned line = lineAt(ignored.line);
            if (!ignored.afterBracket) {
                file.Report(line, Problem::IgnoredLine,
                            "line is part of no text and is dropped: it follows the header with no \"1=\" "
                            "before it; begin the text with \"1=\"");
                continue;
            }
            const unsigned bracketLine = lineAt(ignored.chunk) - 1;
            file.Report(line, Problem::IgnoredLine,
                        "line is part of no text and is dropped: line " + std::to_string(bracketLine) +
                            " ends with ']', which ends the text" +
                            TrailBracketNote(LineText(bytes, lines, bracketLine), file.codePage, codePages) +
                            "; join the lines or put them in a section of their own");
        }
        // Reported with the raw code; the later text is the one stored.
        for (const auto& [later, earlier] : step.duplicateEntryAt)
            file.Report(lineAt(later), Problem::DuplicateEntry,
                        "a second \"1=\" entry in the section replaces the text of line " +
                            std::to_string(lineAt(earlier)) + "; keep one of them",
                        step.code);
        for (const auto& [at, problem] : step.inTextAt)
            file.Report(lineAt(at), problem,
                        problem == Problem::EntryInText
                            ? "this \"1=\" line continues the text above it (the original kept above its "
                              "translation?); the text holds both: remove the line that is not the translation"
                            : "this note or separator line continues the text above it and is shown as part of "
                              "it; remove it (a section has no room for notes)",
                        step.code);
        // Which sections hold texts is decided on the decoded code, as the dictionary decides.
        if (!step.headerFound || step.decodedCode.empty() ||
            tqdict::EqualsNoCase(step.decodedCode, tqdict::kMainIdSection))
            continue;
        Section section;
        section.code = step.code;
        section.decodedCode = step.decodedCode;
        section.headerLine = lineAt(step.headerAt);
        section.hasText = step.valueSet;
        section.text = step.value;
        section.decodedText = step.decodedValue;
        section.textLine = step.valueSet ? lineAt(step.valueAt) : 0;
        // When a comment swallowed the "1=" line, the message names both lines; otherwise it says
        // the section has no entry.
        if (!section.hasText)
            file.Report(section.headerLine, Problem::NoTextEntry,
                        step.swallowedEntryAt != std::string::npos
                            ? "the comment at line " + std::to_string(lineAt(step.swallowingCommentAt)) +
                                  " takes in the lines below it, so the \"1=\" entry at line " +
                                  std::to_string(lineAt(step.swallowedEntryAt)) +
                                  " is not read and the code has no text; remove the comment"
                            : std::string("section has no \"1=\" entry; the dictionary keeps no text for the code"),
                        section.code);
        // Both sections stay stored; the map keeps the first header's line for the message.
        auto [it, inserted] = firstLineOfCode.emplace(section.code, section.headerLine);
        if (!inserted)
            file.Report(section.headerLine, Problem::DuplicateCode,
                        "code given again (first at line " + std::to_string(it->second) +
                            "); the later text wins",
                        section.code);
        file.sections.push_back(std::move(section));
    }
}

// The file's code page from its main id; a note when it has none.
void FindCodePage(const CodePages& codePages, ParsedFile& file)
{
    // Without a main id, codePage stays 0 and CheckCodePage checks nothing.
    if (file.mainId == kNoMainId)
        return;
    // An id above 16 bits cannot be looked up; an answer of 0 from AnsiCodePageOf means no code
    // page. The assignment inside the condition sets codePage on success.
    if (file.mainId > 0xFFFF || (file.codePage = codePages.AnsiCodePageOf(
                                     static_cast<unsigned short>(file.mainId))) == 0) {
        file.Report(file.mainIdLine, Problem::UnknownCodePage,
                    "main id " + std::to_string(file.mainId) +
                        " is no language with an ANSI code page; texts not checked against one");
        return;
    }
    // Findings made before this point (line ends, main id) get the code page too.
    for (auto& finding : file.findings)
        finding.codePage = file.codePage;
}

void CheckCodePage(std::string_view bytes, const CodePages& codePages, ParsedFile& file)
{
    // Without a code page, or with code page 65001, no text is checked.
    if (file.codePage == 0 || file.codePage == 65001)
        return;
    const std::string cp = std::to_string(file.codePage);
    // Tested on the whole file: when it is valid UTF-8 with at least one multi-byte character,
    // every text with non-ASCII bytes is reported as UTF-8 rather than checked against the code
    // page.
    const bool utf8File = IsMultiByteUtf8(bytes);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        file.Report(1, Problem::Utf8Text, "UTF-8 byte-order mark; the file must be in code page " + cp);
    for (const Section& section : file.sections) {
        // Texts of ASCII alone read the same in every code page.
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
    // A UTF-16 mark in either byte order ends parsing: no other check runs, and the file has no
    // sections.
    if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
        file.usable = false;
        file.utf16 = true;
        file.Report(1, Problem::Utf16File, "file is UTF-16; the dictionary reads no texts from it");
        return file;
    }
    // The order is needed: the main id gives the code page, which decoding in ReadSections and
    // CheckCodePage uses, and CheckCodePage reads the stored sections.
    const Lines lines(bytes);
    CheckLineEnds(bytes, lines, file);
    ReadMainId(bytes, lines, file);
    FindCodePage(codePages, file);
    CheckHeaders(bytes, lines, file);
    ReadSections(bytes, codePages, file);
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
    // UTF-16 files take no part; every other file is keyed on its main id, kNoMainId included, so
    // two files without a main id clash.
    for (ParsedFile& file : files) {
        if (file.utf16)
            continue;
        auto [it, inserted] = byMainId.emplace(file.mainId, &file);
        // The later file, in the order given, is reported and not compared; a file with bare LF
        // still takes part in the id check but is not compared.
        if (!inserted) {
            file.Report(file.mainIdLine, Problem::DuplicateMainId,
                        "main id " + std::to_string(file.mainId) + " is also the main id of " +
                            it->second->name + "; the dictionary loads only one of them");
            continue;
        }
        if (file.usable)
            compared.push_back(&file);
    }

    // Each file's final text per code (the later section with a text wins: a section
    // without one stores nothing), the order codes appear in, and which files have a
    // section of the code at all.
    std::vector<std::map<std::string, const Section*>> texts(compared.size());
    std::vector<std::set<std::string>> sectionCodes(compared.size());
    // Codes in the order they first appear across the compared files, each once.
    std::vector<std::string> codes;
    std::set<std::string> seen;
    for (std::size_t f = 0; f < compared.size(); ++f)
        for (const Section& section : compared[f]->sections) {
            sectionCodes[f].insert(section.code);
            if (!section.hasText)
                continue;
            // A later section with a text overwrites an earlier one; the pointer stays valid while
            // the sections vector is not changed.
            texts[f][section.code] = &section;
            if (seen.insert(section.code).second)
                codes.push_back(section.code);
        }

    // Numbered directives, once per text.
    std::vector<std::map<std::string, FormatSignature>> signatures(compared.size());
    // Signatures are read once per text; numbered directives are reported here and left out of the
    // comparison below.
    for (std::size_t f = 0; f < compared.size(); ++f)
        for (const auto& [code, section] : texts[f]) {
            FormatSignature signature = ReadFormatSignature(section->text);
            if (signature.numbered)
                compared[f]->Report(section->textLine, Problem::FormatUnsupported,
                                    "numbered format directives \"" + signature.directives +
                                        "\": the framework's Format takes no argument numbers and prints them "
                                        "as \"$s\", \"$d\"; write the directives without numbers, in the "
                                        "order of the original",
                                    code);
            signatures[f].emplace(code, std::move(signature));
        }

    for (const std::string& code : codes) {
        // The first file with a text of the code is the reference of the directives and
        // the one a missing code is found in.
        std::size_t reference = 0;
        // A reference always exists, because the code entered codes from some file's texts.
        while (texts[reference].count(code) == 0)
            ++reference;
        const ParsedFile& refFile = *compared[reference];
        const Section& refSection = *texts[reference].at(code);
        const FormatSignature& refSignature = signatures[reference].at(code);

        for (std::size_t f = 0; f < compared.size(); ++f) {
            ParsedFile& file = *compared[f];
            auto it = texts[f].find(code);
            if (it == texts[f].end()) {
                // A section without a text is reported as such (no-text-entry).
                if (sectionCodes[f].count(code) == 0)
                    file.findings.push_back({file.name, 0, Problem::MissingCode, code, refFile.codePage,
                                             "code missing; " + Where(refFile.name, refSection.headerLine) +
                                                 " has it"});
                continue;
            }
            // The reference is not compared with itself.
            if (f == reference)
                continue;
            const Section& section = *it->second;
            const FormatSignature& signature = signatures[f].at(code);
            // Numbered directives are reported as such, not compared.
            if (signature.numbered || refSignature.numbered)
                continue;
            // Compared against the reference only, so two files that both differ from it are each
            // reported, even if they agree with each other.
            if (!signature.SameArgumentsAs(refSignature))
                file.Report(section.textLine, Problem::FormatMismatch,
                            "format directives \"" + signature.directives + "\" do not take the arguments of \"" +
                                refSignature.directives + "\" in " + Where(refFile.name, refSection.textLine),
                            code);
        }
    }
}

}  // namespace

const char* ProblemName(Problem problem)
{
    // Gives the short name of each problem kind.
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
    case Problem::IndentedHeader: return "indented-header";
    case Problem::DuplicateEntry: return "duplicate-entry";
    case Problem::CommentInText: return "comment-in-text";
    case Problem::EntryInText: return "entry-in-text";
    case Problem::FormatUnsupported: return "format-unsupported";
    case Problem::Utf8Text: return "utf8-text";
    case Problem::CodePageCannotHold: return "code-page";
    case Problem::UnknownCodePage: return "unknown-code-page";
    case Problem::HostCodeMissing: return "host-code-missing";
    case Problem::UnusedCode: return "unused-code";
    }
    // Reached only by a value outside the listed kinds.
    return "unknown";
}

// False for exactly these two kinds, which are notes rather than problems.
bool IsProblem(Problem problem) { return problem != Problem::UnknownCodePage && problem != Problem::UnusedCode; }

namespace {

// Each byte one character: exact for ASCII, whatever the code page.
class ByteCodePages final : public CodePages
{
public:
    // Gives no code page for any id, accepts every byte, and knows no lead bytes, so nothing is
    // read as double-byte.
    unsigned AnsiCodePageOf(unsigned short) const override { return 0; }
    bool Holds(unsigned, std::string_view) const override { return true; }
    std::wstring Decode(unsigned, std::string_view bytes) const override
    {
        std::wstring text;
        for (char c : bytes)
            text += static_cast<wchar_t>(static_cast<unsigned char>(c));
        return text;
    }
    bool IsLeadByte(unsigned, unsigned char) const override { return false; }
};

}  // namespace

// Raw codes and texts with no code page; findings are thrown away, and a later section with a text
// replaces an earlier one.
std::map<std::string, std::string> ReadTexts(std::string_view bytes)
{
    ParsedFile file;
    ReadSections(bytes, ByteCodePages(), file);
    std::map<std::string, std::string> texts;
    for (const Section& section : file.sections)
        if (section.hasText)
            texts[section.code] = section.text;
    return texts;
}

// Decoded codes and texts in the given code page; as in ReadTexts, the later text of a code wins.
std::map<std::wstring, std::wstring> ReadDecodedTexts(std::string_view bytes, unsigned codePage,
                                                      const CodePages& codePages)
{
    ParsedFile file;
    file.codePage = codePage;
    ReadSections(bytes, codePages, file);
    std::map<std::wstring, std::wstring> texts;
    for (const Section& section : file.sections)
        if (section.hasText)
            texts[section.decodedCode] = section.decodedText;
    return texts;
}

// Runs only the main id reader; the temporary Lines lives until the call returns, and findings are
// dropped.
unsigned long ReadProfileMainId(std::string_view bytes)
{
    ParsedFile file;
    ReadMainId(bytes, Lines(bytes), file);
    return file.mainId;
}

// Checks one file alone, with no comparison against others.
std::vector<Finding> CheckLanguageFile(const std::string& name, std::string_view bytes,
                                       const CodePages& codePages)
{
    return Parse(name, bytes, codePages).findings;
}

std::vector<Finding> CheckLanguageFolder(std::vector<LanguageFile> files, const CodePages& codePages)
{
    // Sorting by name makes the first file of a duplicate main id, and each code's reference,
    // independent of the input order.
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
