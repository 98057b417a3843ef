// SPDX-License-Identifier: MIT
// PoCatalog.h - gettext PO text, read and written as plain UTF-8 bytes (no platform code).
//
// This is the part of the format that a language folder's round trip needs: one entry per
// text code, the code in msgctxt, the source text in msgid and the translation in msgstr.
//
// Choices:
// - Texts are kept unescaped, in UTF-8, with gettext's "\n" line breaks (the mapping to a
//   language file's CR LF is PoLanguageFile.h's). Escapes read: \n \t \r \" \\ \a \b \f \v,
//   octal (\ooo) and hex (\xHH); any other escape is a syntax error. Written: \n \t \r \"
//   \\ and \ooo for the other control characters, so that every byte comes back.
// - A string that holds line breaks is written gettext's way: an empty first string, then
//   one quoted piece per line, each ending with its "\n".
// - Comments: "#," flags (only "fuzzy" has a meaning here), "#:" references, "#." and "# "
//   comments are kept with their entry. "#|" (previous msgid) lines are passed over.
// - Obsolete entries ("#~" lines, as msgmerge leaves them) are not entries: they are counted
//   and otherwise ignored, so that a merged file still imports.
// - Errors, each with its line (1-based), stop nothing: the parser reads on and reports
//   every one, so a translator sees all of them at once. Errors are: a line that is none of
//   the above, a string without its closing quote or with text after it, a bad escape, a
//   keyword repeated or out of order in one entry, an entry without msgid or msgstr, plural
//   entries (msgid_plural, msgstr[n]: a language file has one text per code), an entry
//   other than the header without msgctxt (the code is needed), two entries of one msgctxt,
//   bytes that are not UTF-8, and a NUL byte.
// - The header is the entry with an empty msgid and no msgctxt; its fields are read from
//   its msgstr ("Name: value" lines).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace po {

struct Entry
{
    std::string context;  // msgctxt
    std::string id;       // msgid
    std::string str;      // msgstr
    bool fuzzy = false;
    std::vector<std::string> references;  // "#:" lines, without the "#: "
    std::vector<std::string> comments;    // "# " translator comments, without the "# "
    std::size_t line = 0;                 // where the entry starts
};

struct Catalog
{
    // Header fields in their order ("Language", "Content-Type", ...).
    std::vector<std::pair<std::string, std::string>> header;
    std::size_t headerLine = 0;  // 0 without a header entry
    std::vector<Entry> entries;
    std::size_t obsolete = 0;  // "#~" entries passed over

    // The value of a header field (names compare without regard to ASCII case); empty when
    // the field is missing.
    std::string HeaderField(std::string_view name) const;
};

struct Error
{
    std::size_t line;
    std::string message;
};

// Reads PO text. Returns the errors found (none: `catalog` holds the whole file).
std::vector<Error> Parse(std::string_view text, Catalog& catalog);

// The PO text of the catalog: the header first (when it has fields), then the entries in
// their order. Entry::line is not used.
std::string Write(const Catalog& catalog);

// A string as a PO line's quoted string(s), after `keyword` (e.g. "msgid").
std::string Quote(std::string_view keyword, std::string_view text);

// The charset named by a Content-Type header value ("text/plain; charset=UTF-8" -> "UTF-8").
std::string CharsetOf(std::string_view contentType);

}  // namespace po
