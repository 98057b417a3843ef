// SPDX-License-Identifier: MIT
// What the dictionary tests share: a view into a dictionary's protected state, language
// files written as bytes, and a watcher that answers a series of message boxes.
#pragma once

#include "MessageBoxDriver.h"
#include "TempFolder.h"

#include <TQBase.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

using TextTable = std::map<std::wstring, std::wstring>;

// Opens the protected members of CTQDictionary to the tests.
class DictionaryProbe : public CTQDictionary
{
public:
    using CTQDictionary::CTQDictionary;
    using CTQDictionary::Find;
    using CTQDictionary::GetOneSection;
    using CTQDictionary::LoadDictionary;
    using CTQDictionary::ResetContent;

    // Main ids in the map's walking order.
    std::vector<unsigned long> MainIds() const;
    // The texts loaded under a main id (empty when there is no such record).
    TextTable Texts(unsigned long mainId) const;
    const CString& Folder() const { return m_strDicFolder; }
};

// The bytes of a language file with this main id section followed by `body`.
std::string LanguageFile(unsigned long mainId, const std::string& body);

// Answers the message boxes that the calling thread shows, one action per box in order;
// boxes beyond the list are cancelled (and still recorded). Finish() once the code under
// test has returned.
class BoxAnswers
{
public:
    explicit BoxAnswers(std::vector<BoxAction> actions = {});
    ~BoxAnswers();
    BoxAnswers(const BoxAnswers&) = delete;
    BoxAnswers& operator=(const BoxAnswers&) = delete;

    // Stops watching and gives the texts of every box shown, in order.
    const std::vector<std::wstring>& Finish();

private:
    void Watch();

    DWORD m_uiThread;
    std::vector<BoxAction> m_actions;
    std::vector<std::wstring> m_texts;
    std::atomic<bool> m_stop{false};
    std::thread m_watcher;
};

BoxAction AnswerOk();
BoxAction AnswerYes();
BoxAction AnswerNo();

// The dictionary's own texts.
extern const wchar_t kNoDictionaryFile[];
extern const wchar_t kFolderOpenFailed[];
std::wstring ContinueQuestion(const std::wstring& fileName);
