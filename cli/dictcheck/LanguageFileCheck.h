// SPDX-License-Identifier: MIT
// LanguageFileCheck.h - the translator's check of a folder of language files.
//
// It reads each file's bytes as the library's dictionary reads them (the file is cut into
// chunks at CR LF pairs that follow a ']' or precede a '[', and walked section by section,
// each body chunk decoded in the file's code page and read by the dictionary's own entry
// rule, tqdict::ReadEntry), reads the main id as the profile API does, and reports what
// would make the dictionary lose or garble a text:
//
//   BareLineFeed      a line ended by LF alone (the dictionary then finds no usable text);
//                     reported once per file, at its first such line, with the count
//   Utf16File         a UTF-16 file (byte-order mark): the dictionary reads nothing of it
//   MissingMainId     no MAINID entry in the first [DICTIONARY_MAINID] section (line 0, or
//                     the section's line): the file is filed under 4294967295
//   BadMainId         a MAINID that the profile API reads as another number than it shows
//                     (no digits, a sign, digits followed by letters, more than 32 bits);
//                     "1033 ; English" is read as 1033 and is fine
//   DuplicateMainId   a second MAINID entry or main-id section in one file (the first one
//                     counts), or a main id that another file of the folder has too (the
//                     dictionary keeps only one file per main id)
//   NoTextEntry       a text section without a "1=" entry (also when the entry sits in a
//                     chunk the reader skips, such as the lines below a ';' line)
//   TextAfterHeader   a line that begins with '[' but does not end with ']': the header is
//                     not cut from the lines below it, which become part of its code
//   IndentedHeader    a line that begins with white space and then '[': no header for the
//                     dictionary, the line belongs to the text above
//   DuplicateCode     a code given a second time in one file (the later text wins)
//   DuplicateEntry    a second "1=" entry in a section, after a line ending in ']': it
//                     replaces the text of the first
//   CommentInText     a ';' line, or a separator line ("----", "===="), below a text line:
//                     it becomes part of the text
//   EntryInText       a "1=" line below a text line (an original kept above its
//                     translation): it becomes part of the text. Both only for lines that
//                     begin at the line start: texts hold indented lists ("  1 = all")
//                     and lines such as "# users=%lu"
//   IgnoredLine       a line in a section that no entry takes: after a text line that ends
//                     with ']' (which ends the text), every line up to the next header is
//                     dropped, with or without '='
//   MissingCode       a code that another language file of the folder has a text for
//                     (reported in the file that lacks it, line 0, naming where the code is)
//   FormatMismatch    a text whose printf-style directives ask for other arguments than the
//                     same code's text in the folder's first file that has it
//   FormatUnsupported a numbered directive (%1$s): the framework's Format prints it as
//                     "$s", it takes no argument numbers
//   Utf8Text          the file is UTF-8 (every byte sequence valid UTF-8, some of them
//                     longer than one byte) while its code page is not UTF-8: reported at
//                     each text that holds such characters, and at a UTF-8 byte-order mark
//   CodePageCannotHold  a text with bytes that the file's code page does not define
//   UnknownCodePage   the main id is no language with an ANSI code page, so the texts
//                     cannot be checked against one (a note: does not count as a problem)
//
// Code page of a file: the default ANSI code page of the language whose Windows language
// id (LANGID) is the main id, asked through CodePages. A main id above 0xFFFF, or one the
// platform knows no ANSI code page for, gives UnknownCodePage; such a file's chunks are
// decoded in the process's ANSI code page, as the dictionary decodes every file.
//
// Decisions where the check keeps bytes: a text's bytes (for the code-page and format
// checks) are trimmed of ASCII white space only, while its entry name is decoded and
// trimmed as the dictionary trims it (an ideographic space between "1" and "=" is white
// space); a header's closing ']' is its last byte, also where that byte is the second
// byte of a double-byte character (the cutting, which works on bytes in the library too,
// treats it so), and the messages then name that character.
//
// Pure code: no platform header. Input is a file name (UTF-8, only repeated in findings)
// and the file's bytes; output is a list of findings.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dictcheck {

enum class Problem
{
    BareLineFeed,
    Utf16File,
    MissingMainId,
    BadMainId,
    DuplicateMainId,
    NoTextEntry,
    TextAfterHeader,
    DuplicateCode,
    IgnoredLine,
    MissingCode,
    FormatMismatch,
    IndentedHeader,
    DuplicateEntry,
    CommentInText,
    EntryInText,
    FormatUnsupported,
    Utf8Text,
    CodePageCannotHold,
    UnknownCodePage,
    HostCodeMissing,  // HostCodeCheck.h
    UnusedCode,       // HostCodeCheck.h (a note)
};

// Short stable name of a problem, for output and tests ("bare-lf", "no-text-entry", ...).
const char* ProblemName(Problem problem);
// False for notes that do not make a folder fail.
bool IsProblem(Problem problem);

struct Finding
{
    std::string file;       // as given
    unsigned line = 0;      // 1-based; 0 for the file as a whole
    Problem problem = Problem::BareLineFeed;
    std::string code;       // the text code concerned, as bytes of the file; may be empty
    unsigned codePage = 0;  // code page of `code` (0: unknown)
    std::string message;    // UTF-8 (ASCII apart from file names)
};

// What the check asks of the platform about code pages.
class CodePages
{
public:
    virtual ~CodePages() = default;
    // Default ANSI code page of the language with this LANGID; 0 when there is none.
    virtual unsigned AnsiCodePageOf(unsigned short languageId) const = 0;
    // True when every byte sequence of `bytes` is a character of `codePage`.
    virtual bool Holds(unsigned codePage, std::string_view bytes) const = 0;
    // The bytes as wide text, decoded as the dictionary decodes a chunk (code page 0: the
    // process's ANSI code page).
    virtual std::wstring Decode(unsigned codePage, std::string_view bytes) const = 0;
    // True when `byte` begins a double-byte character in `codePage`.
    virtual bool IsLeadByte(unsigned codePage, unsigned char byte) const = 0;
};

struct LanguageFile
{
    std::string name;
    std::string bytes;
};

// The texts of a file as the dictionary reads them: code -> text, both as bytes of the
// file, the later section of a code winning. A section without its own "1=" entry gives
// no text (the dictionary does not store it).
// Bytes are decoded one to one (each byte one character), which is exact for ASCII.
std::map<std::string, std::string> ReadTexts(std::string_view bytes);
// The texts of a file as the check reads them, decoded in `codePage` (0: the process's
// ANSI code page): code -> text, for comparing with the dictionary's own reading.
std::map<std::wstring, std::wstring> ReadDecodedTexts(std::string_view bytes, unsigned codePage,
                                                      const CodePages& codePages);
// The main id as the profile API reads the file's MAINID (4294967295 without one).
unsigned long ReadProfileMainId(std::string_view bytes);

// Findings of one file on its own.
std::vector<Finding> CheckLanguageFile(const std::string& name, std::string_view bytes,
                                       const CodePages& codePages);

// Findings of every file and across them (duplicate main ids, missing codes, differing
// format directives), sorted by file name, then line. The folder's order of files is
// their name order (byte-wise): "first file" means first in that order.
std::vector<Finding> CheckLanguageFolder(std::vector<LanguageFile> files,
                                         const CodePages& codePages);

}  // namespace dictcheck
