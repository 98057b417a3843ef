// SPDX-License-Identifier: MIT
// FormatSpecifiers.h - the printf-style arguments that a text expects, for comparing a
// text with its translations.
//
// A host formats some texts with printf-style functions, so a translation must ask for
// the same arguments as the original: as many, of the same kinds, by the same numbers.
// This follows the rules of gettext's format check for C catalogues:
// - Directives are numbered in order (%d %s: 1 and 2) or explicitly (%2$s %1$d); a
//   width or precision given as * takes an int argument of its own (*3$ a numbered one).
// - d and i are the same kind; o u x X are unsigned; e E f F g G a A are floating;
//   length modifiers (hh h l ll q j z t L I I32 I64 w) are part of the kind, so %d and
//   %ld differ. c/C, s/S, p and n are kinds of their own; %lc is C and %ls is S, as the
//   C runtime of our hosts reads them; %hc and %hs are narrow, kinds of their own.
// - %% is a literal per cent sign.
//
// Decision on awkward input: a '%' that does not start a complete directive ("100%",
// "% of") is taken as literal text, as a host's formatting would print it or stop there
// but ask for no argument. So is a '%' followed by a space and a word ("100% done",
// "50% der Dateien"): the space flag and a conversion letter that runs on into more
// letters ("% d" of "% done") are prose, not a directive. A text that mixes numbered and unnumbered directives, or that
// numbers an argument twice with different kinds, is marked invalid; two invalid texts
// are never reported as differing from each other, an invalid and a valid one are.
//
// Pure code on bytes: '%' and every directive character are ASCII, below the trail bytes
// of every double-byte code page, so the bytes need not be decoded first.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace dictcheck {

struct FormatSignature
{
    bool valid = true;
    // Argument number (1-based) -> kind, such as "int", "long unsigned", "string".
    std::map<unsigned, std::string> arguments;
    // The directives as written, separated by spaces, for messages ("%d %s").
    std::string directives;
    // True when a directive or a '*' names its argument's number (%1$s, *2$): the hosts'
    // formatter (the C runtime's wide printf behind the framework's Format) has no such
    // directives.
    bool numbered = false;

    bool SameArgumentsAs(const FormatSignature& other) const;
};

FormatSignature ReadFormatSignature(std::string_view text);

}  // namespace dictcheck
