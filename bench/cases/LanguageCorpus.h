// SPDX-License-Identifier: MIT
// The generated language files, read back independently of the library: every file's
// main id, codes and texts, decoded from the ANSI code page as the dictionary does, so
// that a benchmark can check answers, build its baseline's map and count the UTF-16 size
// of what a loaded dictionary holds.
//
// This reader knows only the simple shape the corpus generator writes ([code] on its own
// line, then "1=" and the text's lines up to the next header); it is no parser of
// language files in general.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct LanguageFileContent
{
    std::wstring path;
    unsigned long mainId = 0xFFFFFFFF;
    size_t bytes = 0;
    std::vector<std::wstring> codes;
    std::vector<std::wstring> texts;   // trimmed as the dictionary trims them
};

struct LanguageCorpus
{
    std::vector<LanguageFileContent> files;
    size_t bytes = 0;             // of all files
    size_t utf16Bytes = 0;        // of every code and text, without terminators

    const LanguageFileContent* ByMainId(unsigned long mainId) const;
};

// Reads every "*.ini" file of `folder`; raises a BenchFailure when there is none.
LanguageCorpus ReadCorpus(const std::wstring& folder);

// The corpus of a folder, read once per run.
const LanguageCorpus& CorpusOf(const std::wstring& folder);

// Loads `folder` into the process-wide dictionary unless it is what was loaded last by
// this function (benchmarks that load something else call it with that folder).
void EnsureDictionaryLoaded(const std::wstring& folder);
void NoteDictionaryLoaded(const std::wstring& folder);

// A folder with one small language file: loading it drops a big dictionary at little cost.
const std::wstring& TinyDictionaryFolder();

}  // namespace bench
