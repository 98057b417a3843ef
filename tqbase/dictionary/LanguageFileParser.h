// SPDX-License-Identifier: MIT
// LanguageFileParser.h - the byte-level reading of a language file.
//
// A language file is 8-bit text in the system's ANSI code page, lines ended by CR LF:
//
//     [DICTIONARY_MAINID]
//     MAINID=2052
//     [MSG_WELCOME]
//     1=Welcome
//     to the program
//     [BTN_CLOSE]
//     1 = Close
//
// Reading happens in two passes over plain bytes, with no platform header involved, so
// that it can be tested with byte strings and built on any host (the decoding of a chunk
// into wide text is the caller's, passed in as a ChunkDecoder):
//
// 1. CutIntoChunks copies the bytes and replaces every CR LF that closes a header line
//    (the byte before the CR is ']') or that precedes one (the byte after the LF is '[')
//    by a single NUL. The copy is a sequence of chunks, each ended by a NUL or by the end
//    of the copy. Every other CR LF stays, so a text may span several lines. The test is
//    on bytes: in a double-byte code page a character whose trail byte is 0x5D counts as
//    ']' at a line end.
// 2. ParseOneSection walks one section: it skips chunks up to a chunk that begins with
//    '[' (the header: its code is everything after the '[', less a final ']'), then reads
//    the body chunks up to the next header. A body chunk that begins with ';' is a
//    comment; otherwise its text before the first '=', trimmed, is the entry name and the
//    trimmed rest its value. CollectTexts repeats this over the whole copy.
//
// Decisions on awkward input, applied throughout:
// - Nothing here fails on content: chunks before the first header, chunks without '=',
//   and entries of other names are passed over. NUL bytes in the file end chunks like
//   cuts do; a UTF-16 file therefore gives no texts, and a file with bare LF line ends
//   is one chunk.
// - A section whose body has no entry of the wanted name is not a text: CollectTexts
//   stores a section only with the value found in that section itself, never a value left
//   over from an earlier one. Sections named DICTIONARY_MAINID (any letter case) and
//   sections with an empty code are not stored either.
// - White space means iswspace; names compare without regard to case by folding each
//   character with towlower (what the framework's CompareNoCase does in the C locale).
// - Positions never run past the end: where a walk would step beyond the last byte it
//   stops at the end.
#pragma once

#include <cstddef>
#include <string>

namespace tqdict {

// Turns one chunk (bytes without a NUL) into wide text, replacing `text`.
class ChunkDecoder
{
public:
    virtual void Decode(const unsigned char* chunk, size_t length, std::wstring& text) = 0;

protected:
    ~ChunkDecoder() = default;
};

// Receives each text that CollectTexts finds, in file order; a later text of the same
// code is meant to replace the earlier one. Before the first text it is told how many
// sections the copy holds (headers counted, at least as many as the texts to come), so
// that it can size its storage once instead of growing or crowding it.
class TextSink
{
public:
    virtual void Reserve(size_t sections) { (void)sections; }
    virtual void Store(const std::wstring& code, const std::wstring& text) = 0;

protected:
    ~TextSink() = default;
};

// Writes the cut copy of the `size` bytes at `bytes` to `out`, which has room for `size`
// bytes, and returns the length of the copy (at most `size`).
size_t CutIntoChunks(const unsigned char* bytes, size_t size, unsigned char* out);

// The first NUL byte in [position, end), or `end` when there is none (the end of the
// chunk at `position`).
const unsigned char* FindNul(const unsigned char* position, const unsigned char* end);

// What one section walk found. The flags tell which of the strings were set.
struct SectionFound
{
    bool hasSection = false;
    std::wstring section;
    bool hasValue = false;
    std::wstring value;
};

// Walks one section of the cut copy from `position` (the start of a chunk) and returns
// where the next walk starts (never beyond `end`). `key` is the entry name wanted.
// A later entry of the same name in the section replaces the value of an earlier one.
const unsigned char* ParseOneSection(const unsigned char* position, const unsigned char* end,
                                     const std::wstring& key, ChunkDecoder& decoder,
                                     SectionFound& found);

// How many chunks of the cut copy begin with '[': the most sections it can hold.
size_t CountSectionHeaders(const unsigned char* copy, size_t length);

// Walks the whole cut copy and hands every text (the entry "1" of each section) to
// `sink`, with the rules above.
void CollectTexts(const unsigned char* copy, size_t length, ChunkDecoder& decoder, TextSink& sink);

// The rule for one body chunk of a section, as ParseOneSection applies it: a chunk that
// begins with ';' is a comment; otherwise its text before the first '=', trimmed, is the
// entry name, which must equal `key` without regard to case, and the trimmed rest is set
// as `value`. False (and `value` untouched) when the chunk is no entry of that name. The
// language-file check of the command-line host reads entries through this same rule.
bool ReadEntry(const std::wstring& chunk, const std::wstring& key, std::wstring& value);

// The name of the section that holds the file's main id.
extern const wchar_t kMainIdSection[];

bool EqualsNoCase(const std::wstring& a, const std::wstring& b);
// `text` without the white space at both ends.
std::wstring TrimWhiteSpace(const std::wstring& text);

}  // namespace tqdict
