// SPDX-License-Identifier: MIT
#include "LanguageFileParser.h"

#include <cstdint>
#include <cstring>
#include <cwctype>

namespace tqdict {

const wchar_t kMainIdSection[] = L"DICTIONARY_MAINID";

namespace {

constexpr unsigned char kCR = 0x0D, kLF = 0x0A, kOpen = 0x5B, kClose = 0x5D;
const std::wstring kTextEntry = L"1";

// The start of the chunk that follows a chunk ending at `chunkEnd`, or `end`.
const unsigned char* After(const unsigned char* chunkEnd, const unsigned char* end)
{
    return chunkEnd < end ? chunkEnd + 1 : end;
}

// The start of the chunk after the one at `position`, or `end` when there is none.
const unsigned char* NextChunk(const unsigned char* position, const unsigned char* end)
{
    return After(FindNul(position, end), end);
}

// Decodes the chunk at `position` into `text` and returns its end (its NUL or `end`), so
// that stepping to the next chunk does not search for it again.
const unsigned char* DecodeChunk(const unsigned char* position, const unsigned char* end, ChunkDecoder& decoder,
                                 std::wstring& text)
{
    const unsigned char* chunkEnd = FindNul(position, end);
    decoder.Decode(position, static_cast<size_t>(chunkEnd - position), text);
    return chunkEnd;
}

bool BeginsWith(const std::wstring& text, wchar_t ch) { return !text.empty() && text[0] == ch; }

// iswspace, without the call for the printable ASCII characters, which are never white
// space: the ends of nearly every name and value are such characters.
bool IsWhiteSpace(wchar_t ch)
{
    if (ch > L' ' && ch < 0x7F)
        return false;
    return std::iswspace(static_cast<wint_t>(ch)) != 0;
}

// The part [first, last) of `text` without white space at both ends, as two positions:
// entry names and values are trimmed without copying them first.
void TrimRange(const std::wstring& text, size_t& first, size_t& last)
{
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
}

bool RangeEqualsNoCase(const std::wstring& text, size_t first, size_t last, const std::wstring& key)
{
    if (last - first != key.size())
        return false;
    for (size_t i = 0; i < key.size(); ++i) {
        wchar_t a = text[first + i], b = key[i];
        if (a != b && std::towlower(static_cast<wint_t>(a)) != std::towlower(static_cast<wint_t>(b)))
            return false;
    }
    return true;
}

// Where the value of the entry `key` lies in a body chunk (ReadEntry's rule), without
// copying the chunk; false when the chunk is no such entry.
bool EntryValueRange(const std::wstring& text, const std::wstring& key, size_t& valueFirst, size_t& valueLast)
{
    if (BeginsWith(text, L';'))
        return false;
    size_t equals = text.find(L'=');
    if (equals == std::wstring::npos)
        return false;
    size_t nameFirst = 0, nameLast = equals;
    TrimRange(text, nameFirst, nameLast);
    if (!RangeEqualsNoCase(text, nameFirst, nameLast, key))
        return false;
    valueFirst = equals + 1;
    valueLast = text.size();
    TrimRange(text, valueFirst, valueLast);
    return true;
}

// True when a walk stops at `position`: the copy is used up, or an empty chunk is there.
bool StopsAt(const unsigned char* position, const unsigned char* end)
{
    return position >= end || *position == 0;
}

const unsigned char* ParseOneSection(const unsigned char* position, const unsigned char* end,
                                     const std::wstring& key, ChunkDecoder& decoder,
                                     SectionFound& found, std::wstring& text)
{
    if (position >= end)
        return end;
    if (*position == 0)
        return position + 1;

    const unsigned char* chunkEnd = DecodeChunk(position, end, decoder, text);
    while (!BeginsWith(text, L'[')) {
        position = After(chunkEnd, end);
        if (StopsAt(position, end))
            return position;
        chunkEnd = DecodeChunk(position, end, decoder, text);
    }

    // The header: its code is everything after the '[', less one final ']'.
    size_t codeLength = text.size() - (text.size() >= 2 && text.back() == L']' ? 2 : 1);
    found.section.assign(text, 1, codeLength);
    found.hasSection = true;

    position = After(chunkEnd, end);
    if (StopsAt(position, end))
        return position;

    for (;;) {
        chunkEnd = DecodeChunk(position, end, decoder, text);
        if (BeginsWith(text, L'['))
            return position;
        size_t valueFirst, valueLast;
        if (EntryValueRange(text, key, valueFirst, valueLast)) {
            found.value.assign(text, valueFirst, valueLast - valueFirst);
            found.hasValue = true;
        }
        position = After(chunkEnd, end);
        if (StopsAt(position, end))
            return position;
    }
}

}  // namespace

const unsigned char* FindNul(const unsigned char* position, const unsigned char* end)
{
    // Eight bytes at a time: a word holds a zero byte exactly when some byte's subtraction
    // borrows into a high bit that the byte itself did not have.
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    while (end - position >= 8) {
        std::uint64_t word;
        std::memcpy(&word, position, sizeof word);
        if (((word - kOnes) & ~word & kHighs) != 0)
            break;
        position += 8;
    }
    while (position < end && *position != 0)
        ++position;
    return position;
}

size_t CutIntoChunks(const unsigned char* bytes, size_t size, unsigned char* out)
{
    size_t written = 0;
    size_t i = 0;
    while (i < size) {
        if (bytes[i] == kCR && i + 1 < size && bytes[i + 1] == kLF &&
            ((i + 2 < size && bytes[i + 2] == kOpen) || (i > 0 && bytes[i - 1] == kClose))) {
            out[written++] = 0;
            i += 2;
        } else {
            out[written++] = bytes[i++];
        }
    }
    return written;
}

const unsigned char* ParseOneSection(const unsigned char* position, const unsigned char* end,
                                     const std::wstring& key, ChunkDecoder& decoder,
                                     SectionFound& found)
{
    std::wstring text;
    return ParseOneSection(position, end, key, decoder, found, text);
}

size_t CountSectionHeaders(const unsigned char* copy, size_t length)
{
    size_t headers = 0;
    const unsigned char* end = copy + length;
    for (const unsigned char* chunk = copy; chunk < end; chunk = NextChunk(chunk, end)) {
        if (*chunk == kOpen)
            ++headers;
    }
    return headers;
}

void CollectTexts(const unsigned char* copy, size_t length, ChunkDecoder& decoder, TextSink& sink)
{
    sink.Reserve(CountSectionHeaders(copy, length));
    const unsigned char* position = copy;
    const unsigned char* end = copy + length;
    SectionFound found;
    std::wstring text;   // one decoding buffer for the whole walk
    const std::wstring mainIdSection = kMainIdSection;
    while (position < end) {
        found.hasSection = false;
        found.hasValue = false;
        position = ParseOneSection(position, end, kTextEntry, decoder, found, text);
        if (!found.hasSection || found.section.empty() || EqualsNoCase(found.section, mainIdSection))
            continue;
        // Only a value found in this very section belongs to it.
        if (found.hasValue)
            sink.Store(found.section, found.value);
    }
}

bool ReadEntry(const std::wstring& chunk, const std::wstring& key, std::wstring& value)
{
    size_t first, last;
    if (!EntryValueRange(chunk, key, first, last))
        return false;
    value.assign(chunk, first, last - first);
    return true;
}

bool EqualsNoCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] &&
            std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
            return false;
    return true;
}

std::wstring TrimWhiteSpace(const std::wstring& text)
{
    size_t first = 0, last = text.size();
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

}  // namespace tqdict
