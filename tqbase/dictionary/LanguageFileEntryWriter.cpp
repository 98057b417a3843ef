// SPDX-License-Identifier: MIT
#include "LanguageFileEntryWriter.h"

#include "LanguageFileParser.h"

#include <vector>

namespace tqdict {

namespace {

constexpr char kCR = '\r', kLF = '\n', kOpen = '[', kClose = ']';
constexpr char kLineEnd[] = "\r\n";

// One chunk of the file as the reader's cutter sees it, in positions of the original bytes:
// its content [begin, end), and where the next chunk starts (past the CR LF or NUL that
// ends it, or the file's size).
struct Chunk
{
    size_t begin;
    size_t end;
    size_t next;
};

// The cutter's rule (LanguageFileParser.h): a CR LF is cut when the byte before it is ']'
// or the byte after it is '['; a NUL byte ends a chunk too.
bool IsCutAt(const std::string& file, size_t i)
{
    size_t size = file.size();
    return file[i] == kCR && i + 1 < size && file[i + 1] == kLF &&
           ((i + 2 < size && file[i + 2] == kOpen) || (i > 0 && file[i - 1] == kClose));
}

std::vector<Chunk> CutPositions(const std::string& file)
{
    std::vector<Chunk> chunks;
    size_t begin = 0;
    size_t i = 0;
    while (i < file.size()) {
        if (file[i] == '\0') {
            chunks.push_back({begin, i, i + 1});
            begin = ++i;
        } else if (IsCutAt(file, i)) {
            chunks.push_back({begin, i, i + 2});
            begin = i += 2;
        } else {
            ++i;
        }
    }
    if (begin < file.size())
        chunks.push_back({begin, file.size(), file.size()});
    return chunks;
}

bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A section as the reader walks it: its header chunk, the chunks of its body, and the
// last body chunk that is an entry "1" (the one whose text the reader keeps).
struct Section
{
    size_t header;
    size_t bodyEnd;   // one past the last body chunk
    bool hasEntry = false;
    size_t entry = 0;
};

class SectionWalk
{
public:
    SectionWalk(const std::string& file, const std::vector<Chunk>& chunks) : m_file(file), m_chunks(chunks) {}

    // The sections in file order, found as the reader's ParseOneSection walks: an empty
    // chunk ends a section's body, and chunks after it up to the next header belong to none.
    std::vector<Section> Sections() const
    {
        std::vector<Section> sections;
        size_t i = 0, n = m_chunks.size();
        while (i < n) {
            if (IsEmpty(i)) {
                ++i;
                continue;
            }
            while (!IsHeader(i)) {
                ++i;
                if (i >= n || IsEmpty(i))
                    break;
            }
            if (i >= n || IsEmpty(i))
                continue;
            Section section{i, i + 1};
            for (i = i + 1; i < n && !IsEmpty(i) && !IsHeader(i); ++i) {
                if (IsTextEntry(i)) {
                    section.hasEntry = true;
                    section.entry = i;
                }
            }
            section.bodyEnd = i;
            sections.push_back(section);
        }
        return sections;
    }

    bool HeaderNames(size_t i, const std::string& code) const
    {
        const Chunk& c = m_chunks[i];
        return c.end - c.begin == code.size() + 2 && m_file[c.begin] == kOpen && m_file[c.end - 1] == kClose &&
               m_file.compare(c.begin + 1, code.size(), code) == 0;
    }

private:
    bool IsEmpty(size_t i) const { return m_chunks[i].begin == m_chunks[i].end; }
    bool IsHeader(size_t i) const { return m_file[m_chunks[i].begin] == kOpen; }

    // Not a comment, and the trimmed name before its first '=' is "1".
    bool IsTextEntry(size_t i) const
    {
        const Chunk& c = m_chunks[i];
        if (m_file[c.begin] == ';')
            return false;
        size_t equals = m_file.find('=', c.begin);
        if (equals == std::string::npos || equals >= c.end)
            return false;
        size_t first = c.begin, last = equals;
        while (first < last && IsAsciiSpace(m_file[first]))
            ++first;
        while (last > first && IsAsciiSpace(m_file[last - 1]))
            --last;
        return last - first == 1 && m_file[first] == '1';
    }

    const std::string& m_file;
    const std::vector<Chunk>& m_chunks;
};

bool CodeNamesATextSection(const std::string& code)
{
    if (code.empty() || code.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
        return false;
    std::wstring wide(code.begin(), code.end());   // only its ASCII letters matter here
    return !EqualsNoCase(wide, kMainIdSection);
}

// The text stands as the rest of a line "1=..." (and its continuation lines) and is read
// back unchanged: no NUL, no ASCII white space at its ends, no line break that the cutter
// would cut.
bool TextBytesReadBack(const std::string& text)
{
    if (text.find('\0') != std::string::npos)
        return false;
    if (!text.empty() && (IsAsciiSpace(text.front()) || IsAsciiSpace(text.back())))
        return false;
    for (size_t i = text.find(kLineEnd); i != std::string::npos; i = text.find(kLineEnd, i + 1)) {
        bool afterClose = i > 0 && text[i - 1] == kClose;
        bool beforeOpen = i + 2 < text.size() && text[i + 2] == kOpen;
        if (afterClose || beforeOpen)
            return false;
    }
    return true;
}

bool EndsWithLineEnd(const std::string& bytes)
{
    return bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, kLineEnd) == 0;
}

// The file with a new section of the code at its end: the reader takes it as the later one.
std::string WithSectionAppended(const std::string& file, const std::string& code, const std::string& entry)
{
    std::string out;
    out.reserve(file.size() + code.size() + entry.size() + 8);
    out = file;
    if (!out.empty() && !EndsWithLineEnd(out))
        out += kLineEnd;
    out += kOpen + code + kClose + kLineEnd + entry + kLineEnd;
    return out;
}

}  // namespace

bool TextReadsBack(const std::wstring& text)
{
    return text.find(L'\0') == std::wstring::npos && TrimWhiteSpace(text) == text;
}

EntryWrite SetTextEntry(const std::string& file, const std::string& code, const std::string& text,
                        std::string& out)
{
    if (!CodeNamesATextSection(code))
        return EntryWrite::CodeRefused;
    if (!TextBytesReadBack(text))
        return EntryWrite::TextRefused;
    if (file.size() >= 2 && ((file[0] == '\xFF' && file[1] == '\xFE') || (file[0] == '\xFE' && file[1] == '\xFF')))
        return EntryWrite::FileRefused;

    const std::string entry = "1=" + text;
    const bool entryEndsWithClose = entry.back() == kClose;
    std::vector<Chunk> chunks = CutPositions(file);
    SectionWalk walk(file, chunks);

    const Section* kept = nullptr;        // the last section of the code with an entry "1"
    const Section* lastOfCode = nullptr;  // the last section of the code
    std::vector<Section> sections = walk.Sections();
    for (const Section& section : sections) {
        if (!walk.HeaderNames(section.header, code))
            continue;
        lastOfCode = &section;
        if (section.hasEntry)
            kept = &section;
    }

    if (kept != nullptr) {
        const Chunk& old = chunks[kept->entry];
        size_t valueEnd = old.end;
        while (valueEnd > old.begin && IsAsciiSpace(file[valueEnd - 1]))
            --valueEnd;
        // The line end that closes the old text must stay a cut, or the lines after it
        // would join the new text.
        bool closedByLineEnd = old.next == old.end + 2;
        bool stillCut = !closedByLineEnd || old.next >= file.size() || file[old.next] == kOpen ||
                        (valueEnd == old.end && entryEndsWithClose);
        if (stillCut) {
            out.clear();
            out.reserve(file.size() - (valueEnd - old.begin) + entry.size());
            out.append(file, 0, old.begin).append(entry).append(file, valueEnd, std::string::npos);
            return EntryWrite::Written;
        }
        // The old text ends with ']' and more of the section follows: take the old entry
        // out with its line end (the cut before it, made by a ']', stays) and add the
        // section anew at the end.
        std::string without = file.substr(0, old.begin) + file.substr(old.next);
        out = WithSectionAppended(without, code, entry);
        return EntryWrite::Written;
    }

    if (lastOfCode != nullptr) {
        const Chunk& header = chunks[lastOfCode->header];
        bool bodyEmpty = lastOfCode->bodyEnd == lastOfCode->header + 1;
        bool closedByLineEnd = header.next == header.end + 2;
        bool nextIsNul = header.next < file.size() && file[header.next] == '\0';
        // Right under the header, the new line is cut from what follows when that is a
        // header, an empty chunk or the end, or when the text itself ends with ']'.
        if (header.next == file.size() && !closedByLineEnd) {
            out = file + kLineEnd + entry + kLineEnd;
            return EntryWrite::Written;
        }
        if (closedByLineEnd && !nextIsNul && (bodyEmpty || entryEndsWithClose)) {
            out.clear();
            out.reserve(file.size() + entry.size() + 2);
            out.append(file, 0, header.next).append(entry).append(kLineEnd).append(file, header.next,
                                                                                   std::string::npos);
            return EntryWrite::Written;
        }
    }

    out = WithSectionAppended(file, code, entry);
    return EntryWrite::Written;
}

}  // namespace tqdict
