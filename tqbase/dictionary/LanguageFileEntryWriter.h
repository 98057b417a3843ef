// SPDX-License-Identifier: MIT
// LanguageFileEntryWriter.h - setting one text of a language file, as bytes in and bytes out.
//
// The profile API cannot be used to write a text: it replaces only the "1=" line of a
// multi-line text (the continuation lines then join the new text at the next load), it
// writes into the first section of a code while the reader keeps the later one, and it
// rewrites the whole file, dropping blank lines and the leading spaces of continuation
// lines of every other text. SetTextEntry instead changes only the bytes of the one text,
// so that the reader of LanguageFileParser.h gets back exactly the text given and every
// other text exactly as before. For a tidy file (a one-line text in its section) the
// result is what the profile API would write: the line "1=text" in place of the old one.
//
// Choices:
// - The text replaced is the one the reader keeps: the last entry "1" of the last section
//   of the code that has one. Its whole chunk goes (the "1=" line and every continuation
//   line); the blank lines after it and the line end that closes it stay.
// - The section of the code is found by its header line, "[" code "]" byte for byte (codes
//   match exactly, case included, as the reader's map does). Entry names are trimmed of
//   ASCII white space only.
// - Where the new line cannot stand in the old one's place without changing how the
//   following lines are cut (the old text ended with ']' and more lines of the section
//   follow, but the new one does not end with ']'), the old entry is taken out and the
//   section "[code]" + "1=text" is added at the end of the file, where the reader takes
//   it as the later section. The same happens to a section without entry "1" whose body
//   is not empty, and a missing section is always added at the end of the file (after a
//   CR LF when the file's last line has none).
// - Some texts cannot be stored so that they read back the same, and are refused with
//   nothing written: a text holding a NUL byte, a line break (CR LF) after a ']' or before
//   a '[' (the reader cuts there), or white space at either end (the reader trims it; the
//   wide-text check is TextReadsBack). Codes that are refused: empty ones, ones holding CR,
//   LF or NUL, and DICTIONARY_MAINID in any letter case (no text is read from there).
// - A file starting with a UTF-16 byte-order mark is refused: the reader finds no texts in
//   it, and 8-bit bytes written there would spoil it for other readers.
// - The code and text come as bytes in the file's code page (the caller converts them);
//   nothing here knows a code page, and ']' or '[' count as bytes, as the reader's cutter
//   counts them: a double-byte character whose trail byte is ']' ends a line like ']'.
#pragma once

#include <string>

namespace tqdict {

enum class EntryWrite
{
    Written,         // `out` holds the new file
    CodeRefused,     // the code cannot name a text section; `out` untouched
    TextRefused,     // the text would not read back the same; `out` untouched
    FileRefused,     // the file is UTF-16; `out` untouched
};

// Sets the entry "1" of the section `code` in the language file `file` to `text` and
// writes the whole new file to `out`. All three are bytes in the file's code page.
EntryWrite SetTextEntry(const std::string& file, const std::string& code, const std::string& text,
                        std::string& out);

// False when the reader would give back `text` other than it is: white space at either end
// (as iswspace sees it) is trimmed by the reader.
bool TextReadsBack(const std::wstring& text);

}  // namespace tqdict
