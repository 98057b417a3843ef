// SPDX-License-Identifier: MIT
#include "DictionaryLookup.h"

namespace cli {

// Answers from the dictionary's map of main id to file record. `ask` fills the text, main id and
// file only when a record's text map holds the code, so a missing record or map leaves found
// false.
DictionaryAnswer LookupDictionary::Lookup(const CString& code, unsigned long mainId, bool searchAll)
{
    DictionaryAnswer answer;
    auto ask = [&](unsigned long id, DICITEMINFO* item) {
        if (item == nullptr || item->pTextMap == nullptr || !item->pTextMap->Lookup(code, answer.text))
            return false;
        answer.found = true;
        answer.mainId = id;
        answer.file = item->strFileName;
        return true;
    };
    // For one main id only that record is tried.
    if (!searchAll) {
        DICITEMINFO* item = nullptr;
        if (m_mapDictionary.Lookup(mainId, item))
            ask(mainId, item);
        return answer;
    }
    // The same walk as the dictionary's own search over all files.
    POSITION position = m_mapDictionary.GetStartPosition();
    // The walk follows the map's own order and stops at the first record that holds the code.
    while (position != nullptr) {
        unsigned long id;
        DICITEMINFO* item;
        m_mapDictionary.GetNextAssoc(position, id, item);
        if (ask(id, item))
            break;
    }
    return answer;
}

}  // namespace cli
