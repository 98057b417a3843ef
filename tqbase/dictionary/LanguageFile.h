// The platform side of a language file: its main id, reading its texts through a
// read-only mapping, and writing one entry. The byte-level rules are those of
// LanguageFileParser.h.
#pragma once

#include <afx.h>

#include "LanguageFileParser.h"

namespace tqdict {

// Decodes chunks from the system's ANSI code page, as CharToWChar converts text.
class AnsiChunkDecoder final : public ChunkDecoder
{
public:
    void Decode(const unsigned char* chunk, size_t length, std::wstring& text) override;
};

// The file's main id: the entry MAINID of the section DICTIONARY_MAINID, read with the
// profile API (names match without regard to case); 0xFFFFFFFF without it.
unsigned long ReadMainId(const CString& path);

// Maps the file read-only, cuts it in one pass and hands each text to `sink`. False, with
// nothing stored, when the file cannot be opened or mapped or is empty. Only the low 32
// bits of the size count. Running out of memory throws.
bool ReadLanguageFile(const CString& path, TextSink& sink);

// Sets the entry 1 of the section `code` to `text` with the profile API (ANSI text for a
// file that is not UTF-16); the section and entry are made when missing. False when the
// platform refuses the write.
bool WriteTextEntry(const CString& path, const CString& code, const CString& text);

}  // namespace tqdict
