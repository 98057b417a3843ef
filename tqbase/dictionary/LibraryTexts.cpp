// SPDX-License-Identifier: MIT
#include "LibraryTexts.h"

#include <array>
#include <mutex>
#include <string>

#include "DictionaryMessages.h"
#include "Translation.h"

namespace tqtext {

namespace {

// Count is the enum's last member, so this is the number of texts: the size of kEntries and of
// every language copy.
constexpr size_t kCount = static_cast<size_t>(LibraryText::Count);

struct Entry
{
    const wchar_t* code;
    const wchar_t* written;   // null: the dialog template's own text stays
    // True where the text has a "%s" place; a translation of it is used only when it holds exactly
    // one "%s".
    bool hasArgument;
};

// In the order of LibraryText.
const Entry kEntries[kCount] = {
    {L"TQBASE_MSG_NO_DICTIONARY_FILE", tqdict::kNoDictionaryFile, false},
    {L"TQBASE_MSG_FOLDER_OPEN_FAILED", tqdict::kFolderOpenFailed, false},
    {L"TQBASE_MSG_CONTINUE_LOADING", tqdict::kContinueQuestion, true},
    {L"TQBASE_MSG_LOADING_ERROR", L"Error in Loading Dictionary %s", true},
    {L"TQBASE_MSG_ADD_ERROR", L"Error in Add Dictionary Item!%s", true},
    {L"TQBASE_MSG_CREATE_DIRECTORY_FAILED", L"CreateDirectory %s Failed", true},
    {L"TQBASE_MSG_WOW64_ERROR", L"IsWow64 error!", false},
    {L"TQBASE_BUTTON_OK", nullptr, false},
    {L"TQBASE_BUTTON_YES", nullptr, false},
    {L"TQBASE_BUTTON_NO", nullptr, false},
};

const wchar_t kPlace[] = L"%s";

// Restarts the search two characters past each match, so places never overlap: "%s%s" counts 2,
// "%%s" counts 1.
size_t CountPlaces(const std::wstring& text)
{
    size_t count = 0;
    for (size_t at = text.find(kPlace); at != std::wstring::npos; at = text.find(kPlace, at + 2))
        ++count;
    return count;
}

// The copy of the chosen language's texts; an empty text is a missing one.
class Language
{
public:
    // A function-local static, built on first use and kept for the rest of the process.
    static Language& Instance()
    {
        static Language instance;
        return instance;
    }

    void Set(unsigned long mainId)
    {
        // The texts are gathered in a local array and swapped in under the lock, so a reader never
        // sees half a language and TranslateCode runs without the lock held.
        std::array<std::wstring, kCount> texts;
        for (size_t i = 0; i < kCount; ++i) {
            CString translation = TranslateCode(kEntries[i].code, mainId, 0);
            std::wstring text(translation.GetString(), static_cast<size_t>(translation.GetLength()));
            // A translation equal to its code is what comes back when no file holds the code;
            // that, an empty text or a wrong "%s" count leaves the slot empty, which Get's callers
            // read as missing.
            bool usable = text != kEntries[i].code && !text.empty() &&
                          (!kEntries[i].hasArgument || CountPlaces(text) == 1);
            if (usable)
                texts[i] = text;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        m_texts.swap(texts);
    }

    void Reset()
    {
        // Swapping in empty strings makes every text missing, so the written ones show again.
        std::array<std::wstring, kCount> none;
        std::lock_guard<std::mutex> guard(m_lock);
        m_texts.swap(none);
    }

    std::wstring Get(LibraryText which)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Returns a copy taken under the lock, which stays valid after a later Set replaces the
        // array.
        return m_texts[static_cast<size_t>(which)];
    }

private:
    std::mutex m_lock;
    std::array<std::wstring, kCount> m_texts;
};

std::wstring TextOrWritten(LibraryText which)
{
    std::wstring text = Language::Instance().Get(which);
    // For the buttons, whose written text is null, an untranslated text comes back empty.
    if (text.empty() && kEntries[static_cast<size_t>(which)].written != nullptr)
        text = kEntries[static_cast<size_t>(which)].written;
    return text;
}

}  // namespace

CString Text(LibraryText which)
{
    std::wstring text = TextOrWritten(which);
    return CString(text.data(), static_cast<int>(text.size()));
}

CString TextWith(LibraryText which, const CString& argument)
{
    std::wstring text = TextOrWritten(which);
    // Splits at the first "%s" only: for "Error %s!" and "a.ini" the result is "Error a.ini!"; the
    // argument is inserted as given, and a text without a place comes back unchanged.
    size_t at = text.find(kPlace);
    if (at == std::wstring::npos)
        return CString(text.data(), static_cast<int>(text.size()));
    CString result(text.data(), static_cast<int>(at));
    result += argument;
    result += text.c_str() + at + 2;
    return result;
}

// kEntries lists the codes in LibraryText order, so the enum value is its index.
const wchar_t* CodeOf(LibraryText which) { return kEntries[static_cast<size_t>(which)].code; }

void SetLanguage(unsigned long mainId) { Language::Instance().Set(mainId); }

void ResetLanguage() { Language::Instance().Reset(); }

}  // namespace tqtext
