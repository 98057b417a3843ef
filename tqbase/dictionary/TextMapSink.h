// SPDX-License-Identifier: MIT
// TextMapSink: stores the texts that the language-file reader finds into a record's text
// map (code -> text), a later text of a code replacing the earlier one.
//
// The map's hash table is sized for the file's sections before the first text goes in:
// a string map keeps the table it starts with (17 buckets), so a file of 50,000 texts
// would otherwise put about 3,000 in every bucket and make each store and each lookup walk
// them. A prime about a fifth above the count keeps the buckets short. A map that already
// holds texts, or whose table is already as large, keeps its table.
#pragma once

#include <afxcoll.h>

#include "LanguageFileParser.h"

namespace tqdict {

class TextMapSink final : public TextSink
{
public:
    explicit TextMapSink(CMapStringToString& texts) : m_texts(texts) {}
    void Reserve(size_t sections) override;
    void Store(const std::wstring& code, const std::wstring& text) override;

private:
    CMapStringToString& m_texts;
};

}  // namespace tqdict
