// SPDX-License-Identifier: MIT
// CodeSet.h - the text codes a host looks up, each with where it was found.
//
// What counts as a code follows the library's window and menu translation
// (tqbase/dictionary/WindowTranslation.cpp), which looks up every text as it stands:
// - A caption (a dialog control's text, a dialog's title) is its code whole: letter case,
//   white space, '&' marks, digits and punctuation are all part of it. Texts made only of
//   digits or punctuation are looked up too, so they are kept.
// - A menu item's code is its text before the first tab: RetranslateMenu looks up that
//   part and keeps the accelerator text after the tab ("MENU_OPEN\tCtrl+O" -> MENU_OPEN).
//   (TranslateMenu looks up the whole text; a menu without tabs reads the same either way.)
// - An empty text is never a code: a language file cannot hold the code "" (the header
//   "[]" gives no text), so no translation can answer it.
// - The library's own codes (the messages and buttons SetLibraryLanguage looks up) belong
//   to every host that calls it; LibraryCodes() lists them.
//
// Pure code: no platform header.
#pragma once

#include "../Utf8.h"

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace extract {

struct FoundCode
{
    std::wstring code;
    std::vector<std::string> references;  // UTF-8 "file:line" or "file:what", in finding order
};

// The codes in the order they were first found, each once, with all its references.
class CodeSet
{
public:
    void Add(const std::wstring& code, const std::string& reference);
    void Merge(const CodeSet& other);
    const std::vector<FoundCode>& Codes() const { return m_codes; }
    bool Contains(const std::wstring& code) const { return m_index.count(code) != 0; }
    const FoundCode* Find(const std::wstring& code) const;
    std::size_t Size() const { return m_codes.size(); }

private:
    std::vector<FoundCode> m_codes;
    std::map<std::wstring, std::size_t> m_index;
};

// The code of a dialog title or control caption; nothing for an empty one.
std::optional<std::wstring> CodeOfCaption(const std::wstring& caption);
// The code of a menu item's text (before its first tab); nothing when that part is empty.
std::optional<std::wstring> CodeOfMenuText(const std::wstring& text);

// The codes of the library's own texts (LibraryLanguage.h).
const std::vector<std::wstring>& LibraryCodes();
bool IsLibraryCode(const std::wstring& code);

// UTF-16 (wchar_t units) to UTF-8 (the host's one encoder) and back; unpaired surrogates
// become U+FFFD.
using cli::Utf8Of;
std::wstring WideOfUtf8(const std::string& text);

}  // namespace extract
