// SPDX-License-Identifier: MIT
// The platform side of a language file: its main id, reading its texts through a
// read-only mapping, and writing one entry. The byte-level rules are those of
// LanguageFileParser.h.
#pragma once

#include <afx.h>

#include "LanguageFileParser.h"

namespace tqdict {

// Decodes chunks from the system's ANSI code page (or another code page), one
// conversion call per chunk, as CharToWChar converts text.
class AnsiChunkDecoder final : public ChunkDecoder
{
public:
    explicit AnsiChunkDecoder(unsigned int codePage = 0 /* CP_ACP */) : m_codePage(codePage) {}
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override;

private:
    unsigned int m_codePage;
};

// Decodes the chunks of one cut copy from a conversion of the whole copy made in one
// call: each chunk's text is its part between the NULs of the converted copy, which gives
// the same text as converting the chunk alone (the dictionary tests prove it for the
// ANSI code pages of the languages, over generated and real files). A NUL byte is never
// part of a character, so the k-th chunk of the copy is the k-th part of the conversion.
//
// Chunks are meant to be asked for in file order (asking for the same one again is
// cheap); any other chunk, and every chunk when the conversion does not show as many NULs
// as the copy holds, is converted alone, as AnsiChunkDecoder does.
class CutCopyDecoder final : public ChunkDecoder
{
public:
    CutCopyDecoder(const unsigned char* copy, size_t length, unsigned int codePage = 0 /* CP_ACP */);
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override;
    // False when the whole conversion could not be used: every chunk is converted alone.
    bool ConvertedWhole() const { return m_whole; }

private:
    // Finds the ends of the chunk at the cursor and of its part, once per chunk.
    void FindCursorEnds();

    const unsigned char* m_copy;
    const unsigned char* m_end;
    std::wstring m_wide;                 // the whole copy converted
    bool m_whole = false;
    const unsigned char* m_chunk;        // the chunk start the cursor is at,
    size_t m_part = 0;                   // and the start of its part in m_wide;
    const unsigned char* m_chunkEnd = nullptr;   // their ends once found (the chunk's
    size_t m_partEnd = 0;                        // NUL or m_end; the part's NUL or size)
    AnsiChunkDecoder m_alone;
};

// The file's main id: the entry MAINID of the section DICTIONARY_MAINID, read with the
// profile API (names match without regard to case); 0xFFFFFFFF without it. The profile
// cache of the file is flushed afterwards.
unsigned long ReadMainId(const CString& path);

// Maps the file read-only, cuts it in one pass and hands each text to `sink`. False, with
// nothing stored, when the file cannot be opened or mapped or is empty. Only the low 32
// bits of the size count. Running out of memory throws.
bool ReadLanguageFile(const CString& path, TextSink& sink);

// Sets the text of `code` in the file so that the next reading gives it back, changing no
// other text (the rules are in LanguageFileEntryWriter.h; the file is rewritten from the
// first changed byte on). False, with the file unchanged, when it cannot be opened for
// writing (missing, read-only, a folder, an empty path), when the code or text has no
// exact form in the ANSI code page or would not read back the same, or when the write
// fails.
bool WriteTextEntry(const CString& path, const CString& code, const CString& text);

}  // namespace tqdict
