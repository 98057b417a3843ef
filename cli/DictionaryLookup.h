// SPDX-License-Identifier: MIT
// DictionaryLookup.h - a lookup in a dictionary that also says which file answered.
//
// The dictionary's Translate answers the code itself when no file holds it, so a text
// that equals its code ("[OK]" / "1=OK") cannot be told from a missing one by the answer.
// This lookup asks the dictionary's records instead, walking them in the same order as a
// search over all files, and names the record (main id and file) that holds the text, so
// that the caller can tell whether that file's code page is the one it was read in.
#pragma once

#include <TQBase.h>

namespace cli {

struct DictionaryAnswer
{
    bool found = false;
    unsigned long mainId = 0;  // of the file that holds the text
    CString file;              // its path
    CString text;
};

class LookupDictionary : public CTQDictionary
{
public:
    // A folder of language files, loaded as the library loads one.
    explicit LookupDictionary(const CString& folder) : CTQDictionary(folder, 0) {}

    bool IsEmpty() const { return m_mapDictionary.IsEmpty() != FALSE; }
    // The text of `code` in the file of `mainId`, or with `searchAll` in the first file
    // (in the dictionary's walking order) that holds it.
    DictionaryAnswer Lookup(const CString& code, unsigned long mainId, bool searchAll);
};

}  // namespace cli
