// SPDX-License-Identifier: MIT
// SourceScan.h - the text codes that C++ sources pass to the library's translation, and the
// string literals they hold.
//
// A call is a name from `keywords` followed by '(' (member, qualified and plain calls
// alike: TranslateCode, ::TranslateCode, language.Text). Its code argument is the first
// one unless the keyword says another ("ShowMessage:2", as xgettext writes it). Every
// string literal of that argument is a code: L"...", "...", u"...", u8"...", raw strings,
// and literals inside macros such as _T("...") or TEXT("..."); adjacent literals join into
// one; `ok ? L"A" : L"B"` gives both A and B. An argument without a literal (a variable)
// gives nothing.
//
// Beside the calls, every string literal of the sources is listed: a code the program
// passes through a variable (a table, a conditional set earlier) still stands somewhere
// as a literal, which is how unused language entries are told from used ones.
//
// Comments, character literals and preprocessor lines are read as C++ reads them; macros
// are not expanded. Escapes: the simple ones, octal, \x, \u and \U.
//
// Pure code: no platform header. The caller decodes the file into UTF-16 text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace extract {

struct Keyword
{
    std::wstring name;
    unsigned argument = 1;  // 1-based
};

// "Name" or "Name:N"; false for an empty name or a bad number.
bool ParseKeyword(const std::wstring& text, Keyword& keyword);

struct SourceLiteral
{
    std::wstring text;
    std::size_t line;  // 1-based, of the literal's start
};

struct SourceRead
{
    std::vector<SourceLiteral> codes;     // arguments of the keyword calls
    std::vector<SourceLiteral> literals;  // every string literal (joined ones as one)
};

SourceRead ScanSource(const std::wstring& text, const std::vector<Keyword>& keywords);

}  // namespace extract
