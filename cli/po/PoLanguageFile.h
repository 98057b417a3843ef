// SPDX-License-Identifier: MIT
// PoLanguageFile.h - the pieces of the PO round trip that concern a language file, on bytes
// (no platform code: the code-page conversions are the caller's).
//
// Choices:
// - A text's lines are joined by CR LF in a language file and by "\n" in PO. A text that
//   holds a lone LF (only a file with bare LF ends has one; dict check reports it) is
//   exported as "\n" too and comes back with CR LF. A "\r" in PO text stays as it is, and a
//   "\r\n" in PO text is taken as the CR LF it already is.
// - The main id of a file is the first MAINID entry of a [DICTIONARY_MAINID] section (names
//   without regard to ASCII case, white space around them trimmed), a decimal number of at
//   most 32 bits; files without one have none.
// - The line of a code is the line of the last header line "[code]" that names it, which is
//   the section the dictionary reads (a code whose header took in line breaks has none).
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace po {

std::string ToPoText(std::string_view text);    // CR LF -> "\n"
std::string FromPoText(std::string_view text);  // "\n" -> CR LF

std::optional<unsigned long> MainIdOf(std::string_view file);

// code -> 1-based line of its last header line.
std::map<std::string, std::size_t> HeaderLines(std::string_view file);

// The bytes of a new language file of the main id: its main-id section, CR LF ends.
std::string NewLanguageFile(unsigned long mainId);

// gettext's Plural-Forms value for a language id's primary language ("nplurals=2; plural=(n
// != 1);" where none other is known).
std::string PluralFormsOf(unsigned short languageId);

}  // namespace po
