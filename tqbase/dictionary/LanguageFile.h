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
